#pragma once
// Printed pages as a model: what a report generates, what the preview shows and what the PDF,
// text and printer outputs write. Positions and sizes are millimetres from the page's top-left
// corner; font sizes are points.
//
// Error rule of this layer: failures throw print::PrintError with a clear text.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace print {

struct PrintError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Orientation { Portrait, Landscape };
enum class Alignment { Left, Center, Right };

struct Font {
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool monospaced = false;  // text-mode layouts print on a fixed-pitch grid
    bool operator==(const Font&) const = default;
};

// A line of text drawn in the box [left, left + width) at `top`; the alignment places it in the
// box. A width of 0 means "as wide as the text" (left-aligned from `left`).
struct TextItem {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    std::string text;  // UTF-8, one line
    Font font;
    Alignment alignment = Alignment::Left;
};

struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double thickness = 0.2;
};

// An image stretched into its box. `bytes` holds a PNG or JPEG file; other formats are skipped
// by the writers (the box stays empty), as a missing logo must never stop a print.
struct ImageItem {
    double left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
};

// A colour as its red, green and blue parts.
struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A rectangle: filled with `fill` when it has one, outlined with `thickness` (mm) when above 0.
struct RectItem {
    double left = 0, top = 0, width = 0, height = 0;
    std::optional<Rgb> fill;
    double thickness = 0;
};

using PageItem = std::variant<TextItem, LineItem, ImageItem, RectItem>;

struct Page {
    double width = 210;  // A4 portrait
    double height = 297;
    std::vector<PageItem> items;

    // The texts of the page, top to bottom and left to right, one per item (for tests and
    // plain-text output).
    std::vector<std::string> texts() const;
};

struct Document {
    std::string title;
    std::vector<Page> pages;
};

// The size of an A4 sheet in the orientation, as {width, height} in millimetres.
struct PaperSize {
    double width;
    double height;
};
PaperSize a4(Orientation orientation);

}  // namespace print
