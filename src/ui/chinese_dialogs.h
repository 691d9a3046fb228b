// The standard dialogs in the game's language: Qt's own texts from its Chinese translations, and the
// game's own Chinese buttons on the questions, so a system without those translations still reads Chinese.
#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace mochuan {

/// Loads Qt's Chinese translations (file dialogs, text-box menus) and makes Chinese the default locale;
/// false when Qt's translations folder has none.
bool InstallChineseTranslations();

/// Asks `question` with the buttons `yes` and `no`; true when the player chose `yes`.
bool AskPlayer(QWidget* parent, const QString& question, const QString& yes = QString::fromUtf8("确定"),
               const QString& no = QString::fromUtf8("取消"));
/// Tells the player `text` in a box with a single button "确定".
void TellPlayer(QWidget* parent, const QString& title, const QString& text);

/// Makes `dialog` Qt's own file dialog (the desktop's may speak another language) with Chinese captions.
void MakeChinese(QFileDialog& dialog);
/// The file to save to, or an empty string when the player cancels.
QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter);
/// The file to open, or an empty string when the player cancels.
QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter);

}  // namespace mochuan
