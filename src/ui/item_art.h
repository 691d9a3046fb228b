// Pictures of items, monsters, portraits and the backpack lock: read from the pic folder beside the program
// when the file is there, drawn by the window when it is not, so the game looks complete without any files.
#pragma once

#include <QCache>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>
#include <string_view>

#include "core/records.h"

class QPainter;

namespace mochuan {

class ItemArt {
  public:
    /// `root` is the folder that may hold `pic/`; normally the program's folder.
    explicit ItemArt(QString root);

    /// The file a game path such as "\pic\item\武器\1.jpg" names below the root.
    [[nodiscard]] QString resolve(std::string_view game_path) const;

    /// The picture of an item; empty records give a null pixmap.
    QPixmap item(const ItemRecord& item, QSize size, qreal dpr = 1.0);
    /// The picture of a monster from its game path, or a drawn tile with its name (drawn anew at each ask).
    QPixmap monster(std::string_view game_path, std::string_view name, QSize size, qreal dpr = 1.0);
    /// The portrait of a martial path 1..4.
    QPixmap portrait(int gongfa, QSize size, qreal dpr = 1.0);
    /// The locked backpack slot.
    QPixmap lock(QSize size, qreal dpr = 1.0);
    /// The icon of skill `index` 0..15: its picture, or a tile in its path's colour with its name.
    QPixmap skill(int index, QSize size, qreal dpr = 1.0);
    /// The picture of a production plot from its game path ("\pic\produce\空地.jpg"), or a drawn scene:
    /// wild or ploughed land, a closed or worked mine, an empty or stocked ranch.
    QPixmap plot(std::string_view game_path, QSize size, qreal dpr = 1.0);

    /// Whether the last picture asked for came from a file (tests and the screenshots use this).
    [[nodiscard]] bool last_from_file() const { return last_from_file_; }
    /// Kilobytes of pictures kept for the next ask; never more than `kKeptKb`.
    [[nodiscard]] qsizetype keptKb() const { return cache_.totalCost(); }

    /// What the kept pictures may weigh: the ones used last stay. A window that runs all day meets hundreds
    /// of items at several sizes; the slots on screen hold their own copies, so the cache only saves drawing.
    static constexpr qsizetype kKeptKb = 1024;

  private:
    // The picture of `game_path`, or the one `draw` paints when the file is missing; kept for the next ask,
    // unless it is drawn and `keep_drawn` is false.
    QPixmap fromFileOr(const QString& key, std::string_view game_path, QSize size, qreal dpr,
                       const std::function<void(QPainter&, QSize)>& draw, bool keep_drawn = true);

    QString root_;
    QCache<QString, QPixmap> cache_{kKeptKb};
    QHash<QString, bool> files_;  // whether the picture of a path is there
    bool last_from_file_ = false;
};

/// Where the drawn tile of an item named `name` writes its initials, in `font` made bold and sized to fit.
QRectF ItemCaptionBounds(QSize tile, const QString& name, const QFont& font);

/// Background colour of an item tile: the quality colour of equipment, a colour by kind for other items.
QColor ItemTileColour(const ItemRecord& item);

}  // namespace mochuan
