/*
 * Shows the game's modal dialogs in Chinese. The translation installer sets the default locale on
 * every call and loads Qt's base translations at most once per process. The question and message
 * boxes bring their own Chinese buttons. Both file choosers build a dialog and pass it to
 * ChosenFile, which relabels it with MakeChinese and then runs it modally.
 */
#include "chinese_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace mochuan {
namespace {

QString U(const char* s) {
    return QString::fromUtf8(s);
}

// Plays `dialog` and returns its one chosen file, or an empty string.
QString ChosenFile(QFileDialog& dialog) {
    // MakeChinese runs here, after the caller has set the accept mode, so the Accept caption can
    // read 保存 or 打开 to match.
    MakeChinese(dialog);
    // A cancelled dialog or an empty selection gives a default QString, which callers read as "the
    // player cancelled".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

bool InstallChineseTranslations() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // The locale is set before the early return, so every call makes Chinese the default even when
    // the translator is already installed.
    QLocale::setDefault(chinese);
    static QTranslator* installed = nullptr;
    // The static pointer keeps later calls from loading a second translator. A failed load leaves
    // it null, so the next call tries again.
    if (installed != nullptr) return true;
    // The translator is a child of the application object, so the application owns it once it is
    // installed.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(chinese, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

bool AskPlayer(QWidget* parent, const QString& question, const QString& yes, const QString& no) {
    QMessageBox box(QMessageBox::Question, U("提示"), question, QMessageBox::NoButton, parent);
    QPushButton* accept = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* refuse = box.addButton(no, QMessageBox::RejectRole);
    box.setDefaultButton(refuse);  // Enter must not replace the game by accident
    box.setEscapeButton(refuse);
    box.exec();
    // Escape presses `refuse` too, so only an explicit press of `accept` gives true.
    return box.clickedButton() == accept;
}

void TellPlayer(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(U("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void MakeChinese(QFileDialog& dialog) {
    // Without this flag a platform dialog may be shown, and the captions set below may not appear
    // on it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, U("查找范围："));
    dialog.setLabelText(QFileDialog::FileName, U("文件名："));
    dialog.setLabelText(QFileDialog::FileType, U("文件类型："));
    dialog.setLabelText(QFileDialog::Accept,
                        dialog.acceptMode() == QFileDialog::AcceptSave ? U("保存") : U("打开"));
    dialog.setLabelText(QFileDialog::Reject, U("取消"));
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter) {
    QFileDialog dialog(parent, title, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suggestion is passed both as the starting directory and as the pre-filled file name.
    dialog.selectFile(suggested);
    return ChosenFile(dialog);
}

QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the player accept only a single file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ChosenFile(dialog);
}

}  // namespace mochuan
