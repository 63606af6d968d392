/*
 * Keeps the print calls of a job as a list of texts with page, row, column and font set, and turns
 * that list into character grids, a text capture or a document measured in millimetres. Imp and
 * ImpF both go through record, which stamps the current page; Novapagina advances that page. The
 * readers only look at the stored calls, so they can run during a job as well as after it.
 * Settings act at two moments: accent removal when a text is recorded, pitch, line spacing and
 * page size when document runs.
 */
#include "platform/print/TextPrinter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "platform/base/Text.h"

namespace print {
namespace {

constexpr double kMmPerInch = 25.4;

// Latin-1 letters with an accent and their plain letter.
char32_t withoutAccent(char32_t c) {
    // The two strings run in parallel: a letter's index in kFrom picks its replacement in kTo, so
    // both must keep the same length and order. Ç at index 6 gives the C at index 6; a character
    // that kFrom lacks comes back unchanged.
    static constexpr std::u32string_view kFrom =
        U"ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ";
    static constexpr std::u32string_view kTo =
        U"AAAAAACEEEEIIIINOOOOOUUUUYaaaaaaceeeeiiiinooooouuuuyy";
    const auto at = kFrom.find(c);
    return at == std::u32string_view::npos ? c : kTo[at];
}

// Works on code points because these accented letters take two bytes each in UTF-8.
std::string removeAccents(std::string_view text) {
    std::u32string codes = base::utf8::toCodePoints(text);
    for (char32_t& c : codes) c = withoutAccent(c);
    return base::utf8::toUtf8(codes);
}

double fontPitch(FontSet fonts, bool plain, Pitch defaultPitch) {
    if (plain) return charactersPerInch(defaultPitch);
    double pitch = 10;  // normal
    if (fonts & comp12) pitch = 12;
    if (fonts & comp15) pitch = 15;
    if (fonts & comp17) pitch = 17;
    if (fonts & comp20) pitch = 20;
    if (fonts & expandido) pitch /= 2;
    return pitch;
}

}  // namespace

std::string fontSetText(FontSet fonts) {
    static constexpr std::array<std::pair<FontFlag, const char*>, 9> kNames = {{
        // clang-format off
        {negrito, "negrito"}, {italico, "italico"}, {sublinhado, "sublinhado"},
        {expandido, "expandido"}, {normal, "normal"}, {comp12, "comp12"},
        {comp17, "comp17"}, {comp20, "comp20"}, {comp15, "comp15"},
        // clang-format on
    }};
    std::string out;
    for (const auto& [flag, name] : kNames) {
        if ((fonts & flag) == 0) continue;
        if (!out.empty()) out += ',';
        out += name;
    }
    return out;
}

int charactersPerInch(Pitch pitch) {
    switch (pitch) {
        case Pitch::S05cpp:
            return 5;
        case Pitch::S10cpp:
            return 10;
        case Pitch::S12cpp:
            return 12;
        case Pitch::S15cpp:
            return 15;
        case Pitch::S17cpp:
            return 17;
        case Pitch::S20cpp:
            return 20;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return 10;
}

void TextPrinter::beginJob() {
    calls_.clear();
    pages_ = 1;
    open_ = true;
}

void TextPrinter::Imp(int row, int column, std::string_view text) {
    record(row, column, text, 0, 0, true);
}

void TextPrinter::ImpF(int row, int column, std::string_view text, FontSet fonts, int colour) {
    record(row, column, text, fonts, colour, false);
}

void TextPrinter::Novapagina() {
    // Without a beginJob the count is still 0; page 1 is then taken as used, and this call opens
    // page 2.
    if (pages_ == 0) pages_ = 1;
    ++pages_;
    // Runs after the count has moved, so whatever the callback prints lands on the new page.
    if (onNewPage_) onNewPage_();
}

void TextPrinter::record(int row, int column, std::string_view text, FontSet fonts, int colour,
                         bool plain) {
    if (pages_ == 0) pages_ = 1;
    PrintedText call;
    call.page = pages_;
    call.row = row;
    call.column = column;
    call.text = settings_.removeAccents ? removeAccents(text) : std::string(text);
    call.fonts = fonts;
    call.colour = colour;
    call.plain = plain;
    calls_.push_back(std::move(call));
}

std::vector<std::string> TextPrinter::pageGrid(int page) const {
    int firstRow = 1, firstColumn = 1, lastRow = 0;
    for (const auto& call : calls_) {
        if (call.page != page) continue;
        firstRow = std::min(firstRow, call.row);
        firstColumn = std::min(firstColumn, call.column);
        lastRow = std::max(lastRow, call.row);
    }
    if (lastRow < firstRow) return {};
    std::vector<std::u32string> cells(static_cast<std::size_t>(lastRow - firstRow + 1));
    for (const auto& call : calls_) {
        if (call.page != page) continue;
        auto& line = cells[static_cast<std::size_t>(call.row - firstRow)];
        const std::u32string text = base::utf8::toCodePoints(call.text);
        const auto start = static_cast<std::size_t>(call.column - firstColumn);
        // The line only grows, so a short text printed later does not cut a longer one on the same
        // row.
        if (line.size() < start + text.size()) line.resize(start + text.size(), U' ');
        // As on paper, a blank prints nothing: it leaves what an earlier text put in its cell.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != U' ') line[start + i] = text[i];
        }
    }
    std::vector<std::string> lines;
    lines.reserve(cells.size());
    for (auto& line : cells) {
        while (!line.empty() && line.back() == U' ') line.pop_back();
        lines.push_back(base::utf8::toUtf8(line));
    }
    return lines;
}

std::string TextPrinter::capture() const {
    std::string out;
    for (int page = 1; page <= pages_; ++page) {
        out += "--- page " + std::to_string(page) + " ---\n";
        for (const auto& line : pageGrid(page)) out += line + "\n";
        for (const auto& call : calls_) {
            // Compares the whole set: comp17 | negrito is still listed, and so is a plain print,
            // whose set is 0.
            if (call.page != page || (!call.plain && call.fonts == comp17)) continue;
            out += std::to_string(call.row) + "," + std::to_string(call.column) + " [" +
                   (call.plain ? std::string("padrão") : fontSetText(call.fonts)) + "] " +
                   call.text + "\n";
        }
    }
    return out;
}

Document TextPrinter::document() const {
    // At 10 characters and 6 lines per inch a cell is 2.54 mm wide and 4.23 mm high, so 80 columns
    // by 66 lines make 203.2 by 279.4 mm.
    const double columnWidth = kMmPerInch / charactersPerInch(settings_.pitch);
    const double rowHeight = kMmPerInch / (settings_.linesPerInch == LinesPerInch::Oito ? 8 : 6);
    const int pages = std::max(pages_, 1);
    // Holds pointers into calls_, which must not change while this method runs.
    std::vector<std::vector<const PrintedText*>> byPage(static_cast<std::size_t>(pages));
    for (const auto& call : calls_) {
        if (call.page >= 1 && call.page <= pages)
            byPage[static_cast<std::size_t>(call.page - 1)].push_back(&call);
    }
    Document document;
    for (const auto& calls : byPage) {
        int firstRow = 1, firstColumn = 1;
        for (const PrintedText* call : calls) {
            firstRow = std::min(firstRow, call->row);
            firstColumn = std::min(firstColumn, call->column);
        }
        Page out;
        out.width = settings_.columns * columnWidth;
        out.height = settings_.lines * rowHeight;
        out.items.reserve(calls.size());
        for (const PrintedText* call : calls) {
            // An empty text gives no item, though its row and column have already counted towards
            // the page's origin.
            if (call->text.empty()) continue;
            const double pitch = fontPitch(call->fonts, call->plain, settings_.pitch);
            TextItem item;
            item.left = (call->column - firstColumn) * columnWidth;
            item.top = (call->row - firstRow) * rowHeight;
            // The text's own pitch sets its width, while the default pitch sets its left edge: ten
            // characters at 17 per inch take 14.9 mm wherever they start.
            item.width = static_cast<double>(base::utf8::length(call->text)) * kMmPerInch / pitch;
            item.height = rowHeight;
            item.text = call->text;
            // A monospaced face is 0.6 em wide: the size that gives `pitch` characters an inch.
            item.font.size = 72.0 / (pitch * 0.6);
            item.font.monospaced = true;
            item.font.bold = (call->fonts & negrito) != 0;
            item.font.italic = (call->fonts & italico) != 0;
            out.width = std::max(out.width, item.left + item.width);
            out.height = std::max(out.height, item.top + rowHeight);
            out.items.emplace_back(std::move(item));
        }
        document.pages.push_back(std::move(out));
    }
    return document;
}

}  // namespace print
