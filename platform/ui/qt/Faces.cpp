/*
 * Makes Qt fall back from common desktop faces to the Liberation families, and names the face for
 * report text. Both names reportFace returns are in the substitution table, so
 * useMetricCompatibleFaces should run before fonts are made from them.
 */
#include "platform/ui/qt/Faces.h"

#include <QFont>
#include <mutex>

namespace ui::qt {

void useMetricCompatibleFaces() {
    static std::once_flag registered;
    // call_once also makes a concurrent caller wait until the table is filled.
    std::call_once(registered, [] {
        struct Substitute {
            const char* face;
            const char* liberation;
        };
        static constexpr Substitute kSubstitutes[] = {
            {"Arial", "Liberation Sans"},
            {"Helvetica", "Liberation Sans"},
            {"Times New Roman", "Liberation Serif"},
            {"Times", "Liberation Serif"},
            {"Courier New", "Liberation Mono"},
            {"Courier", "Liberation Mono"},
        };
        for (const Substitute& s : kSubstitutes)
            QFont::insertSubstitution(QString::fromLatin1(s.face),
                                      QString::fromLatin1(s.liberation));
    });
}

QString reportFace(bool monospaced) {
    return monospaced ? QStringLiteral("Courier New") : QStringLiteral("Arial");
}

}  // namespace ui::qt
