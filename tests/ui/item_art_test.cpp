// The pictures of items: drawn tiles are kept for the next ask, but no more than the cache's weight, so a
// window that meets item after item all day does not keep every tile it ever drew.
#include <QTemporaryDir>
#include <QTest>

#include "item_art.h"
#include "ui_test_registry.h"

using namespace mochuan;

class ItemArtTest : public QObject {
    Q_OBJECT
  private slots:
    void keepsTheLatestTilesWithinItsWeight();
};

namespace {

ItemRecord Ore(int n) {
    ItemRecord r;
    r.mingzi = "矿石" + std::to_string(n);
    r.leixing = "矿石";
    return r;
}

}  // namespace

void ItemArtTest::keepsTheLatestTilesWithinItsWeight() {
    QTemporaryDir dir;  // no pic folder: every tile is drawn
    ItemArt art(dir.path());
    const QSize side(44, 44);
    const QPixmap first = art.item(Ore(0), side);
    QCOMPARE(art.item(Ore(0), side).cacheKey(), first.cacheKey());

    // Far more tiles than the cache may weigh: it stays within its weight and keeps the latest.
    constexpr int kTiles = 400;
    for (int n = 1; n <= kTiles; ++n) art.item(Ore(n), side);
    QVERIFY(art.keptKb() <= ItemArt::kKeptKb);
    QVERIFY(art.keptKb() > ItemArt::kKeptKb / 2);
    const QPixmap last = art.item(Ore(kTiles), side);
    QCOMPARE(art.item(Ore(kTiles), side).cacheKey(), last.cacheKey());

    // The first tile was let go: asked again, it is drawn anew, the same picture as before.
    const QPixmap again = art.item(Ore(0), side);
    QVERIFY(again.cacheKey() != first.cacheKey());
    QCOMPARE(again.toImage(), first.toImage());
}

MOCHUAN_UI_TEST(ItemArtTest)
#include "item_art_test.moc"
