#pragma once
// The faces the forms and the report layouts name are the common faces of the desktop they were
// drawn on (Arial, Times New Roman, Courier New). Here they stand for the Liberation faces, which
// give every character the same width, so a caption drawn to fit its box in Arial fits it here
// too. The table is Qt's own (QFont substitutions), so it holds whatever fontconfig says and on
// the offscreen platform.

#include <QString>

namespace ui::qt {

// Registers the metric-compatible faces with Qt; once per process, later calls do nothing.
void useMetricCompatibleFaces();

// The face a report's text is set in: Arial, or Courier New for fixed-pitch texts (the faces the
// PDF writer's Helvetica and Courier measure as).
QString reportFace(bool monospaced);

}  // namespace ui::qt
