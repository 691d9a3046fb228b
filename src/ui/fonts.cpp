/*
 * Finds a font family that can show Simplified Chinese and makes it the application font. The
 * preferred list is tried first, in its order, and then any family the font database reports for
 * that writing system.
 */
#include "fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace mochuan {
namespace {

// Families that carry Simplified Chinese, the better-looking ones first.
constexpr const char* kCjkFamilies[] = {
    "Noto Sans CJK SC",  "Noto Sans SC",        "Source Han Sans SC", "WenQuanYi Micro Hei",
    "WenQuanYi Zen Hei", "Microsoft YaHei",     "PingFang SC",        "SimSun",
    "AR PL UMing CN",    "Droid Sans Fallback",
};

}  // namespace

QString PickCjkFamily() {
    const QStringList installed = QFontDatabase::families();
    for (const char* family : kCjkFamilies) {
        // Compared without regard to case, so a family installed under different capitalisation
        // still matches.
        if (installed.contains(QString::fromUtf8(family), Qt::CaseInsensitive))
            return QString::fromUtf8(family);
    }
    // Any family that says it writes Simplified Chinese will do.
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return chinese.isEmpty() ? QString() : chinese.front();
}

QString InstallGameFont() {
    const QString family = PickCjkFamily();
    // With no such family, the application font is left as it was and the empty name is returned.
    if (family.isEmpty()) return family;
    QFont font = QApplication::font();
    font.setFamilies({family});
    font.setPointSizeF(9.5);
    QApplication::setFont(font);
    return family;
}

}  // namespace mochuan
