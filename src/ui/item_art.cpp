/*
 * Supplies the pictures of items, monsters, portraits, skills, production plots and the backpack
 * lock. Each public method builds a key, a game path and a drawing function and hands them to
 * fromFileOr. fromFileOr remembers for each resolved file whether it exists, draws the file scaled
 * when it does, and otherwise paints the drawn picture. Results are kept in a cache weighted by
 * kilobytes and keyed by kind, name, file path, size and pixel ratio. last_from_file_ tells, after
 * each call, whether that call's picture came from a file.
 */
#include "item_art.h"

#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <functional>

#include "contrast.h"
#include "core/game_state.h"
#include "core/item_picture.h"
#include "core/kinds.h"

namespace mochuan {
namespace {

// Copies exactly size() bytes, so the view need not end in a null.
QString Utf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The image has size × dpr physical pixels but, with its pixel ratio set, is painted in the
// logical units of size; it starts transparent, so the corners outside a rounded tile stay
// see-through.
QImage Canvas(QSize size, qreal dpr) {
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

// Inset by one pixel so the 1.5-wide rim is not cut at the image's edge; the fill runs from a
// lighter top left to a darker bottom right of the same colour.
void DrawTile(QPainter& p, QSize size, const QColor& colour) {
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, colour.lighter(125));
    g.setColorAt(1, colour.darker(135));
    p.setPen(QPen(colour.darker(200), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
}

// The first characters of a name in two short rows ("新手\n武器", "BOSS\n挑战"), as large as the box allows.
QString Initials(const QString& text) {
    // Counts the leading ASCII characters. A name that starts in Latin letters and then changes
    // script keeps that whole run on the first row and the next two characters below: "BOSS挑战"
    // gives "BOSS\n挑战". An all-ASCII name is cut to five characters on one row. Otherwise the
    // first four characters split two and two, three split two over one, and two or fewer stay on
    // one row.
    qsizetype latin = 0;
    while (latin < text.size() && text[latin].unicode() < 0x80) ++latin;
    if (latin > 0) return latin < text.size() ? text.left(latin) + "\n" + text.mid(latin, 2) : text.left(5);
    const QString chars = text.left(4);
    return chars.size() > 2 ? chars.left(2) + "\n" + chars.mid(2) : chars;
}

// The font of the initials of `rows` in `box`.
QFont InitialsFont(QFont f, QRectF box, const QString& rows) {
    f.setBold(true);
    // Two rows take height / 2.4 each, one row height / 1.8, never under 8 pixels: a caption box
    // 64 pixels high gives 26-pixel glyphs for two rows and 35 for one.
    f.setPixelSize(std::max(8, static_cast<int>(box.height() / (rows.contains('\n') ? 2.4 : 1.8))));
    return f;
}

void DrawInitials(QPainter& p, QRectF box, const QString& text, const QColor& colour) {
    const QString rows = Initials(text);
    p.setFont(InitialsFont(p.font(), box, rows));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, rows);
}

// The initials of a drawn item keep to the upper part of the tile: the count is written below them.
QRectF ItemCaptionBox(QSize tile) {
    // For a 48 × 48 tile this box is 44 wide and about 30.7 high from y = 1, leaving the lower
    // third for the count.
    return {2, 1, tile.width() - 4.0, tile.height() * 0.64};
}

void DrawFigure(QPainter& p, QRectF box, const QColor& colour) {
    const qreal w = box.width(), h = box.height();
    QPainterPath body;
    // A head circle centred 30% down the box, and below it a body closed from a cubic curve whose
    // two ends rest on the box's bottom; filled with no outline.
    body.addEllipse(QPointF(box.center().x(), box.top() + h * 0.30), w * 0.16, h * 0.16);
    body.moveTo(box.left() + w * 0.18, box.bottom());
    body.cubicTo(box.left() + w * 0.20, box.top() + h * 0.50, box.right() - w * 0.20, box.top() + h * 0.50,
                 box.right() - w * 0.18, box.bottom());
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(body);
}

// Tile colours of the martial paths.
constexpr QRgb kPathColours[5] = {0x707070, 0x8a6d3b, 0x9b2d20, 0x2b5d8a, 0x5b3f8a};
// Both tables are indexed 0..4: portrait maps any path outside 1..4 to 0, the grey tile with no
// glyph, and skill uses index / 4 + 1.
constexpr const char* kPathGlyphs[5] = {"", "普", "外", "内", "兼"};

// The scenes of the production plots, drawn where their pictures are missing.
enum class PlotScene : uint8_t { WildLand, Ploughed, ClosedMine, Mine, Fence, Ranch };

void DrawSky(QPainter& p, QSizeF s, const QColor& top, const QColor& bottom) {
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(QPointF(0, 0), s));
}

// from is the fraction of the height where the ground begins: 0.35 fills the lower 65%.
void DrawGround(QPainter& p, QSizeF s, qreal from, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(0, s.height() * from, s.width(), s.height() * (1 - from)));
}

// Two rails, 12% and 4% of the height above y, and six posts, one every sixth of the width from 8%
// in, each from 20% above y to 2% below it; the pen grows with the width but never goes under one
// pixel.
void DrawFenceRow(QPainter& p, QSizeF s, qreal y) {
    const qreal w = s.width(), h = s.height();
    p.setPen(QPen(QColor(0x8a, 0x5a, 0x2a), std::max(1.0, w / 40)));
    p.drawLine(QPointF(0, y - h * 0.12), QPointF(w, y - h * 0.12));
    p.drawLine(QPointF(0, y - h * 0.04), QPointF(w, y - h * 0.04));
    for (qreal x = w * 0.08; x < w; x += w / 6) p.drawLine(QPointF(x, y - h * 0.2), QPointF(x, y + h * 0.02));
}

void DrawMountain(QPainter& p, QSizeF s) {
    const qreal w = s.width(), h = s.height();
    QPainterPath hill;
    hill.moveTo(0, h * 0.9);
    hill.lineTo(w * 0.3, h * 0.22);
    hill.lineTo(w * 0.5, h * 0.4);
    hill.lineTo(w * 0.72, h * 0.12);
    hill.lineTo(w, h * 0.9);
    hill.closeSubpath();
    QLinearGradient g(0, h * 0.1, 0, h);
    g.setColorAt(0, QColor(0x9a, 0x94, 0x8c));
    g.setColorAt(1, QColor(0x5a, 0x52, 0x4a));
    p.setPen(QPen(QColor(0x40, 0x3a, 0x34), 1));
    p.setBrush(g);
    p.drawPath(hill);
}

// Each case paints a sky, then its ground and details; plot matters only to Mine. Every scene ends
// with the same brown frame, set half a pixel in so its pen lies along the edge.
void DrawPlotScene(QPainter& p, QSize size, PlotScene scene, int plot) {
    const QSizeF s(size);
    const qreal w = s.width(), h = s.height();
    switch (scene) {
        case PlotScene::WildLand:
        case PlotScene::Ploughed: {
            DrawSky(p, s, QColor(0xbf, 0xe0, 0xf0), QColor(0xe8, 0xf2, 0xe0));
            const bool wild = scene == PlotScene::WildLand;
            DrawGround(p, s, 0.35, wild ? QColor(0x8c, 0x7a, 0x52) : QColor(0x7a, 0x4e, 0x2a));
            if (wild) {
                p.setPen(QPen(QColor(0x5a, 0x7a, 0x2a), std::max(1.0, w / 45)));
                for (int k = 0; k < 7; ++k) {
                    // Seven tufts stepping 13% across; (k * 3) % 4 gives the row pattern 0, 3, 2,
                    // 1, 0, 3, 2, so their feet sit at 55%, 91%, 79%, 67%, 55%, 91% and 79% of the
                    // height.
                    const QPointF at(w * (0.1 + 0.13 * k), h * (0.55 + 0.12 * ((k * 3) % 4)));
                    p.drawLine(at, at + QPointF(-w * 0.03, -h * 0.09));
                    p.drawLine(at, at + QPointF(w * 0.02, -h * 0.1));
                }
            } else {
                p.setPen(QPen(QColor(0x4e, 0x2e, 0x14), std::max(1.0, w / 36)));
                for (int k = 0; k < 5; ++k) {
                    const qreal y = h * (0.45 + 0.12 * k);
                    p.drawLine(QPointF(w * 0.06, y), QPointF(w * 0.94, y));
                }
            }
            break;
        }
        case PlotScene::ClosedMine:
        case PlotScene::Mine: {
            DrawSky(p, s, QColor(0xc8, 0xd8, 0xe8), QColor(0xe8, 0xe4, 0xd8));
            DrawMountain(p, s);
            const QRectF door(w * 0.36, h * 0.55, w * 0.28, h * 0.35);
            QPainterPath arch;
            arch.moveTo(door.bottomLeft());
            arch.lineTo(door.left(), door.top() + door.height() * 0.35);
            // The control point above the door's top rounds the top of the arch between its two
            // straight sides.
            arch.quadTo(door.center().x(), door.top() - door.height() * 0.2, door.right(),
                        door.top() + door.height() * 0.35);
            arch.lineTo(door.bottomRight());
            arch.closeSubpath();
            p.setPen(QPen(QColor(0x6a, 0x44, 0x20), std::max(1.5, w / 30)));
            p.setBrush(QColor(0x1e, 0x18, 0x14));
            p.drawPath(arch);
            if (scene == PlotScene::ClosedMine) {
                // Boards across the entrance.
                p.setPen(QPen(QColor(0xa0, 0x70, 0x38), std::max(2.0, w / 16)));
                p.drawLine(QPointF(door.left(), door.top() + door.height() * 0.4),
                           QPointF(door.right(), door.bottom() - door.height() * 0.2));
                p.drawLine(QPointF(door.right(), door.top() + door.height() * 0.4),
                           QPointF(door.left(), door.bottom() - door.height() * 0.2));
            } else {
                // Veins of ore, richer and brighter on the higher plots.
                constexpr QRgb kOre[4] = {0xb0b8c0, 0xd8b830, 0x40c0a0, 0xf0d060};
                p.setPen(QPen(QColor(0x30, 0x28, 0x20), 0.8));
                // plot is clamped to 0..3: a level that is missing or not a digit draws the first
                // ore colour and two spots, and level 3 or more draws all five spots, so the loop
                // never passes the end of spots.
                p.setBrush(QColor::fromRgb(kOre[std::clamp(plot, 0, 3)]));
                const QPointF spots[] = {{0.2, 0.62}, {0.78, 0.58}, {0.55, 0.32}, {0.28, 0.42}, {0.84, 0.78}};
                for (int k = 0; k < 2 + std::clamp(plot, 0, 3); ++k) {
                    const QPointF c(w * spots[k].x(), h * spots[k].y());
                    p.drawEllipse(c, w * 0.05, h * 0.05);
                }
            }
            break;
        }
        case PlotScene::Fence:
        case PlotScene::Ranch: {
            DrawSky(p, s, QColor(0xb8, 0xdc, 0xf4), QColor(0xe0, 0xf0, 0xe8));
            DrawGround(p, s, 0.45, QColor(0x6c, 0xb0, 0x4c));
            if (scene == PlotScene::Ranch) {
                // A small barn behind the fence.
                const QRectF barn(w * 0.54, h * 0.3, w * 0.34, h * 0.32);
                p.setPen(QPen(QColor(0x5a, 0x20, 0x10), 1));
                p.setBrush(QColor(0xb8, 0x3a, 0x2a));
                p.drawRect(barn);
                QPainterPath roof;
                roof.moveTo(barn.left() - w * 0.04, barn.top());
                roof.lineTo(barn.center().x(), barn.top() - h * 0.16);
                roof.lineTo(barn.right() + w * 0.04, barn.top());
                roof.closeSubpath();
                p.setBrush(QColor(0x6a, 0x3a, 0x24));
                p.drawPath(roof);
                p.setBrush(QColor(0xf0, 0xe8, 0xd8));
                p.drawEllipse(QPointF(w * 0.24, h * 0.66), w * 0.1, h * 0.06);  // a sheep grazing
                p.drawEllipse(QPointF(w * 0.33, h * 0.63), w * 0.04, h * 0.04);
            }
            DrawFenceRow(p, s, h * 0.88);
            break;
        }
    }
    p.setPen(QPen(QColor(0x50, 0x40, 0x30), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}

}  // namespace

// Measures with the same Initials, ItemCaptionBox and InitialsFont that item's drawing uses, so
// the rectangle is where the initials land on a drawn tile.
QRectF ItemCaptionBounds(QSize tile, const QString& name, const QFont& font) {
    const QString rows = Initials(name);
    const QRectF box = ItemCaptionBox(tile);
    return QFontMetricsF(InitialsFont(font, box, rows)).boundingRect(box, Qt::AlignCenter, rows);
}

// Equipment takes its quality's colour; other things take a colour by kind, and a kind not listed
// falls to tan.
QColor ItemTileColour(const ItemRecord& item) {
    if (item.is_equipment) return QColor::fromRgb(QualityColour(item.pinzhi));
    if (item.leixing == "药剂") return QColor(0xd9, 0x6b, 0x6b);
    if (item.leixing == "矿石") return QColor(0x8c, 0x8c, 0x9c);
    if (item.leixing == "植物") return QColor(0x6b, 0xb0, 0x5c);
    if (item.leixing == "动物") return QColor(0xb0, 0x85, 0x5c);
    if (item.leixing == "技能书") return QColor(0x5c, 0x7a, 0xb0);
    return QColor(0xc8, 0xb0, 0x78);
}

ItemArt::ItemArt(QString root) : root_(std::move(root)) {}

// Backslashes become slashes and every leading slash is dropped, so "\a\b.png" and "a/b.png" both
// resolve to root_/a/b.png.
QString ItemArt::resolve(std::string_view game_path) const {
    QString rel = Utf8(game_path);
    rel.replace('\\', '/');
    while (rel.startsWith('/')) rel.remove(0, 1);
    return root_ + "/" + rel;
}

QPixmap ItemArt::fromFileOr(const QString& key, std::string_view game_path, QSize size, qreal dpr,
                            const std::function<void(QPainter&, QSize)>& draw, bool keep_drawn) {
    // Only whether a file is there is kept: a picture is read again for each new size, and the scaled copies
    // are what is kept.
    QString file;
    // With no game path there is no file to look for and the drawing is used.
    if (!game_path.empty()) {
        file = resolve(game_path);
        auto it = files_.find(file);
        // Existence is asked of the file system only the first time a file is met; later calls use
        // the kept answer.
        if (it == files_.end()) it = files_.insert(file, QFileInfo::exists(file));
        if (!*it) file.clear();
    }
    last_from_file_ = !file.isEmpty();
    // The game path goes into the key only when its file exists: a drawn picture under key "k" at
    // 64 × 64 and ratio 1 is kept as "k||64x64@1", whatever path was asked.
    const QString cache_key = QStringLiteral("%1|%2|%3x%4@%5")
                                  .arg(key, last_from_file_ ? Utf8(game_path) : QString())
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(dpr);
    // A kept picture returns before any drawing, leaving last_from_file_ as the existence check
    // set it.
    if (const QPixmap* kept = cache_.object(cache_key)) return *kept;

    QImage canvas = Canvas(size, dpr);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPixmap original;
    // A file that exists but cannot be read falls back to drawing, and last_from_file_ then
    // reports false.
    if (last_from_file_) last_from_file_ = original.load(file);
    if (last_from_file_) {
        // The file is scaled to the logical size; the canvas's pixel ratio gives it its full
        // physical resolution.
        p.drawPixmap(QRect(QPoint(0, 0), size), original);
    } else {
        draw(p, size);
    }
    p.end();
    // An image keeps the engine that painted it, with its buffers, as long as it lives: the picture kept is
    // a copy without it.
    const QPixmap pm = QPixmap::fromImage(canvas.copy());
    // Pictures from files are always kept, drawn ones only with keep_drawn. The cost is the
    // image's size in kilobytes, at least 1: 64 × 64 at ratio 2 is 128 × 128 × 4 bytes, 64.
    if (last_from_file_ || keep_drawn)
        cache_.insert(cache_key, new QPixmap(pm), std::max<qsizetype>(1, canvas.sizeInBytes() / 1024));
    return pm;
}

// An empty record gives a null pixmap. The key holds the tile colour, so drawn equipment of one
// name but different qualities is kept apart.
QPixmap ItemArt::item(const ItemRecord& it, QSize size, qreal dpr) {
    if (it.empty()) return {};
    const std::string path = ItemPicturePath(it.is_equipment, it.leixing, it.mingzi, it.dengji);
    const QString name = Utf8(it.mingzi);
    const QColor colour = ItemTileColour(it);
    const QString key = "item|" + name + "|" + colour.name();
    return fromFileOr(key, path, size, dpr, [&](QPainter& p, QSize s) {
        DrawTile(p, s, colour);
        DrawInitials(p, ItemCaptionBox(s), name, TextOn(colour));
    });
}

QPixmap ItemArt::monster(std::string_view game_path, std::string_view name, QSize size, qreal dpr) {
    QString label = Utf8(name);
    // The level suffix from "(lv" on is cut, unless it begins the name, so one monster at
    // different levels shares its key and its caption.
    if (const qsizetype cut = label.indexOf("(lv"); cut > 0) label = label.left(cut);
    const QString key = "monster|" + label;
    // Drawn monsters carry their random names: kept, they would pile up wave after wave.
    return fromFileOr(
        key, game_path, size, dpr,
        [&](QPainter& p, QSize s) {
            // Labels beginning "Boss" get a dark red tile; the first four characters of the label
            // are written across the lower 30%.
            const QColor bg = label.startsWith("Boss") ? QColor(0x6a, 0x10, 0x10) : QColor(0x4a, 0x3a, 0x2a);
            DrawTile(p, s, bg);
            DrawFigure(p, QRectF(4, 4, s.width() - 8, s.height() - 8), bg.darker(190));
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(std::max(8, s.height() / 5));
            p.setFont(f);
            p.setPen(QColor(250, 235, 200));
            p.drawText(QRectF(2, s.height() * 0.68, s.width() - 4, s.height() * 0.3), Qt::AlignCenter,
                       label.left(4));
        },
        false);
}

QPixmap ItemArt::portrait(int gongfa, QSize size, qreal dpr) {
    // Only paths 1..4 have a portrait file; any other value becomes 0, which has no path and is
    // always drawn.
    const int g = gongfa >= 1 && gongfa <= 4 ? gongfa : 0;
    const std::string path =
        g == 0 ? std::string()
               : std::string("\\pic\\touxiang\\") + std::string(GongfaOf(static_cast<uint8_t>(g)).portrait);
    // Drawn portraits are not kept: the creation window shows four once, the battle frame one.
    return fromFileOr(
        "portrait|" + QString::number(g), path, size, dpr,
        [&](QPainter& p, QSize s) {
            const QColor bg = QColor::fromRgb(kPathColours[g]);
            DrawTile(p, s, bg);
            DrawFigure(p, QRectF(s.width() * 0.1, s.height() * 0.12, s.width() * 0.8, s.height() * 0.88),
                       bg.darker(170));
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(std::max(10, s.height() * 2 / 5));
            p.setFont(f);
            p.setPen(QColor(255, 245, 220));
            p.drawText(QRectF(0, 0, s.width(), s.height() * 0.62), Qt::AlignCenter,
                       QString::fromUtf8(kPathGlyphs[g]));
        },
        false);
}

QPixmap ItemArt::skill(int index, QSize size, qreal dpr) {
    if (index < 0 || index >= kSkillCount) return {};
    const QString name = Utf8(kSkillNames[static_cast<size_t>(index)]);
    return fromFileOr("skill|" + name, SkillPicturePath(index), size, dpr, [&](QPainter& p, QSize s) {
        // Skills come four to a path: indices 0..3 take path colour 1, 4..7 path colour 2, and so
        // on.
        const QColor bg = QColor::fromRgb(kPathColours[index / 4 + 1]);
        DrawTile(p, s, bg);
        // No count is written on a skill, so its initials may fill almost the whole tile.
        DrawInitials(p, QRectF(2, 2, s.width() - 4, s.height() - 4), name, TextOn(bg));
    });
}

QPixmap ItemArt::plot(std::string_view game_path, QSize size, qreal dpr) {
    const QString name = Utf8(game_path);
    PlotScene scene = PlotScene::Ploughed;
    int plot = 0;
    // The tests run in this order, so a path holding "采矿" is a ClosedMine before the "矿" test is
    // reached, and only there is the character after "矿" read as the level. A path that matches
    // none is drawn Ploughed.
    if (name.contains(QString::fromUtf8("菜地"))) {
        scene = PlotScene::WildLand;
    } else if (name.contains(QString::fromUtf8("采矿"))) {
        scene = PlotScene::ClosedMine;
    } else if (const qsizetype at = name.indexOf(QString::fromUtf8("矿")); at >= 0 && at + 1 < name.size()) {
        scene = PlotScene::Mine;
        // digitValue gives -1 for a character that is not a digit; DrawPlotScene clamps it to 0.
        plot = name[at + 1].digitValue();
    } else if (name.contains(QString::fromUtf8("围栏"))) {
        scene = PlotScene::Fence;
    } else if (name.contains(QString::fromUtf8("牧场"))) {
        scene = PlotScene::Ranch;
    }
    return fromFileOr("plot|" + name, game_path, size, dpr,
                      [&](QPainter& p, QSize s) { DrawPlotScene(p, s, scene, plot); });
}

QPixmap ItemArt::lock(QSize size, qreal dpr) {
    // A shackle of an upper half arc with two short legs, over a rounded gold body with a dark
    // keyhole.
    return fromFileOr("lock", kBackpackLockPicture, size, dpr, [](QPainter& p, QSize s) {
        const QColor bg(0x5a, 0x5a, 0x5a);
        DrawTile(p, s, bg);
        const qreal w = s.width(), h = s.height();
        p.setPen(QPen(QColor(0xd8, 0xc0, 0x70), std::max(1.5, w / 14)));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree: 0 to 180 × 16 is the upper half of the
        // ellipse.
        p.drawArc(QRectF(w * 0.33, h * 0.20, w * 0.34, h * 0.38), 0, 180 * 16);
        p.drawLine(QPointF(w * 0.33, h * 0.39), QPointF(w * 0.33, h * 0.46));
        p.drawLine(QPointF(w * 0.67, h * 0.39), QPointF(w * 0.67, h * 0.46));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd8, 0xc0, 0x70));
        p.drawRoundedRect(QRectF(w * 0.25, h * 0.45, w * 0.5, h * 0.36), 2, 2);
        p.setBrush(bg.darker(150));
        p.drawEllipse(QPointF(w * 0.5, h * 0.60), w * 0.05, w * 0.05);
    });
}

}  // namespace mochuan
