// Every control of the game's table has exactly one widget or menu item of its name in the built window,
// every value of the view has a widget that shows it, and every named widget is a control of the one or the
// other: a typo in an objectName fails here, where the window would skip it silently.
#include <QAction>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QWidget>

#include "control_binding.h"
#include "controls/control_table.h"
#include "controls/control_view.h"
#include "main_window.h"
#include "qt_text.h"
#include "skill_card_window.h"
#include "ui_test_registry.h"
#include "window_fixture.h"

using namespace mochuan;

using mochuan::testing::Shell;

class ControlWidgetsTest : public QObject {
    Q_OBJECT
  private slots:
    void everyControlHasOneWidgetAndEveryNamedWidgetIsAControl();
    void aNameOfAnotherWindowIsNotWired();
};

namespace {

// Named widgets that are neither a row nor a value of the view, each for a reason of the window's own.
const QSet<QString> kNotControls = {
    // Frames and parts that style sheets and tests find by name.
    "Frm_main",
    "centre",
    "Frame2",
    "SSTab1",
    "SSTab2",
    "SSTab3",
    "SSTab4",
    "cooldownLine",
    "notes",
    "caption",
    "header",
    "title",
    "txt_zhandou",
    // The item and skill cards, which the window fills from the rules' cards when a slot is hovered.
    "Frm_jineng",
    "Pic_jineng",
    "Frm_shuxing",
    "Frm_shuxing2",
    "Frm_shuxing_duibi",
    "Img1",
    "Lab_mingzi",
    "Lab_leixing",
    "Lab_pinzhi",
    "Lab_jiage",
    "Lab_qianghua",
    "Lab_miaoshu",
    // The idle potions' slots: hovering shows a card, and no rule runs on them.
    "Pic_guajiyao(0)",
    "Pic_guajiyao(1)",
    "Pic_guajiyao(2)",
    "Pic_guajiyao(3)",
    // The win-chance captions, and the menu items of the window alone (the chart, the save history).
    "shenglv_fuben",
    "shenglv_boss",
    "进度图表",
    "恢复存档…",
    "导出存档…",
    "导入存档…",
};

// The card windows name their rows of figures by number.
bool CardFigure(const QString& name) {
    static const QRegularExpression figure("^Lab_(zhu)?(shuxing|shuju)[0-9]+$");
    return figure.match(name).hasMatch();
}

// Values of the view the window shows otherwise: an empty idle-potion slot shows as empty by its picture.
bool ShownOtherwise(const QString& name) {
    return name.startsWith("Txt_guajiyao(");
}

}  // namespace

void ControlWidgetsTest::everyControlHasOneWidgetAndEveryNamedWidgetIsAControl() {
    QTemporaryDir dir;
    Shell s(dir.path(), true);  // with the designers' window 统计
    MainWindow* w = mochuan::testing::Create(s, 1);
    QVERIFY(w != nullptr);
    QVERIFY(w->statisticsWindow() != nullptr);
    GameState& state = s.shell.game()->state;
    state.screen.jineng_card = 0;  // the skill card's labels are in the view while a card shows

    QHash<QString, int> widgets;
    for (QObject* o : w->findChildren<QObject*>()) {
        if ((qobject_cast<QWidget*>(o) != nullptr || qobject_cast<QAction*>(o) != nullptr) &&
            !o->objectName().isEmpty())
            ++widgets[o->objectName()];
    }
    ++widgets[w->objectName()];

    QStringList wrong;
    QSet<QString> controls;
    for (const ControlRow& row : Controls()) {
        const int first = row.indexed() ? row.first : -1;
        const int last = row.indexed() ? row.last : -1;
        for (int i = first; i <= last; ++i) {
            const QString name = U(ControlName(row.name, i));
            controls.insert(name);
            if (widgets.value(name) != 1)
                wrong << QString("%1 has %2 widgets").arg(name).arg(widgets.value(name));
        }
    }
    for (const ControlValue& v : ViewControls(state)) {
        const QString name = U(v.name);
        controls.insert(name);
        // The skill card fills its labels itself, from the same card of the rules.
        if (!w->binding()->shows(name) && !widgets.contains(name) && !ShownOtherwise(name))
            wrong << name + " is shown on no widget";
    }
    for (auto it = widgets.cbegin(); it != widgets.cend(); ++it) {
        const QString& name = it.key();
        // Qt names the parts of its own widgets.
        if (name.startsWith("qt_") || name == "ScrollLeftButton" || name == "ScrollRightButton") continue;
        if (controls.contains(name) || kNotControls.contains(name) || CardFigure(name)) continue;
        wrong << "the widget " + name + " is no control";
    }
    for (const QString& line : wrong) qWarning("%s", qPrintable(line));
    QCOMPARE(wrong.join("\n"), QString());
}

// The creation window's 创建人物 is "Command1", as is 熔炼 of the item menu: bound as a window of its own,
// it must not smelt.
void ControlWidgetsTest::aNameOfAnotherWindowIsNotWired() {
    mochuan::testing::PageGame g;
    g.window->binding()->show(g.game.state, dirty::kAll);
    QWidget creation;
    auto* create = new QPushButton(&creation);
    create->setObjectName("Command1");
    g.window->binding()->bind(&creation, {ControlWindow::Main});
    QCOMPARE(g.window->binding()->miswired(), QStringList{"Command1"});

    g.game.state.screen.youjian_visible = true;  // the item menu open on slot 0, as if to smelt
    const GameState before = g.game.state;
    QTest::mouseClick(create, Qt::LeftButton);
    QCOMPARE(g.game.state.inventory.beibao, before.inventory.beibao);
    QCOMPARE(g.game.state.character.ronglianzhi, before.character.ronglianzhi);
}

MOCHUAN_UI_TEST(ControlWidgetsTest)
#include "control_widgets_test.moc"
