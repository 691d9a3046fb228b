// Takes the screenshots a person would look at: the creation window, the main window during a fight
// (pages 人物 and 背包1) and an open item card. Run under Xvfb (scripts/screenshots.sh).
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "app_shell.h"
#include "backpack_page.h"
#include "character_page.h"
#include "creation_window.h"
#include "engine/game.h"
#include "engine/random.h"
#include "idle_settings_window.h"
#include "item_card_window.h"
#include "item_slot.h"
#include "main_window.h"
#include "map_page.h"

using namespace mochuan;

namespace {

// The screen as the player sees it (every window, cards included); a widget grab where there is no screen.
QPixmap Shot(QWidget* w, QRect area = {}) {
    QApplication::processEvents();
    QTest::qWait(150);
    if (area.isNull()) area = w->frameGeometry();
    if (QGuiApplication::platformName() == "xcb") {
        return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                            area.height());
    }
    return w->grab();
}

bool Save(const QPixmap& p, const QString& path) {
    const bool ok = p.save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << " (" << p.width() << "x" << p.height()
                        << ")\n";
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(out);
    QTemporaryDir data;
    AppShell::Options o;
    o.data_dir = data.path();
    o.realtime = false;
    if (argc > 2) o.pic_root = QString::fromLocal8Bit(argv[2]);
    AppShell shell(o);
    if (shell.start() != -1 || shell.creationWindow() == nullptr) return 1;
    shell.game()->set_rng(std::make_unique<SeededRandom>(7));
    bool ok = true;

    CreationWindow* c = shell.creationWindow();
    QTest::mouseClick(c->option(4), Qt::LeftButton);
    ok &= Save(Shot(c), out + "/1-creation.png");
    QTest::mouseClick(c->createButton(), Qt::LeftButton);

    MainWindow* w = shell.mainWindow();
    w->move(10, 10);
    QTest::mouseClick(w->mapPage()->mapButton(0), Qt::LeftButton);
    QTest::mouseClick(w->characterPage()->waveOption(2), Qt::LeftButton);
    QTest::mouseClick(w->characterPage()->idleButton(), Qt::LeftButton);
    w->advanceGame(150 * 1000);
    w->tabs(1)->setCurrentIndex(0);
    w->tabs(3)->setCurrentIndex(0);
    ok &= Save(Shot(w), out + "/2-fight-character-backpack1.png");

    // A left click on the starter weapon opens its card beside the mouse.
    ItemSlot* slot = w->backpackPage(0)->slot(0);
    QTest::mouseClick(slot, Qt::LeftButton, {}, QPoint(20, 20));
    QRect area = w->frameGeometry().united(w->equipmentCard()->frameGeometry());
    ok &= Save(Shot(w, area), out + "/3-item-card.png");
    ok &= Save(w->equipmentCard()->grab(), out + "/3b-item-card-alone.png");

    QTest::mouseClick(w->characterPage()->settingsButton(), Qt::LeftButton);
    ok &= Save(Shot(w, w->frameGeometry().united(w->idleSettings()->frameGeometry())),
               out + "/4-idle-settings.png");

    // The small window still works: the backpack scrolls instead of overlapping.
    w->equipmentCard()->hide();
    w->idleSettings()->hide();
    w->resize(900, 600);
    ok &= Save(Shot(w), out + "/5-small-window.png");
    return ok ? 0 : 1;
}
