#pragma once
// The text-mode printer of pre-printed forms: a job of pages on which texts are placed at a
// printer row and column, in the printer's default font or in a font set. It never wraps a text
// or breaks a page by itself; any row or column is accepted (past the page, overprinting).
//
// A job keeps every call, so its pages can be read back three ways:
// - the capture: the calls in order, and each page as a character grid (one cell per character,
//   later text over earlier text; a blank leaves the cell as it was, as on paper), the test
//   oracle;
// - a Document of monospaced texts for the PDF writer;
// - the system printer (writePdf, then printFile).
//
// Rows and columns count from 1. On paper a row is 1/lpi inch high and a column is one cell of
// the default pitch; a text advances at the pitch of its own font set.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/Page.h"

namespace print {

// The members of a font set, combined with |.
enum FontFlag : std::uint16_t {
    negrito = 1 << 0,
    italico = 1 << 1,
    sublinhado = 1 << 2,
    expandido = 1 << 3,
    normal = 1 << 4,
    comp12 = 1 << 5,
    comp17 = 1 << 6,
    comp20 = 1 << 7,
    comp15 = 1 << 8,
};
using FontSet = std::uint16_t;

// The names of the members of `fonts`, in the order above, joined by ",".
std::string fontSetText(FontSet fonts);

// Default pitch in characters per inch.
enum class Pitch { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp, S15cpp };
int charactersPerInch(Pitch pitch);

enum class LinesPerInch { Seis, Oito };

struct TextPrinterSettings {
    int lines = 66;    // lines a page
    int columns = 80;  // columns a line
    LinesPerInch linesPerInch = LinesPerInch::Seis;
    Pitch pitch = Pitch::S10cpp;
    bool removeAccents = false;
    bool operator==(const TextPrinterSettings&) const = default;
};

// One print call as the job recorded it. `plain` marks a print in the default font (Imp).
struct PrintedText {
    int page = 1;
    int row = 0;
    int column = 0;
    std::string text;  // UTF-8, accents already removed when the settings say so
    FontSet fonts = 0;
    int colour = 0;
    bool plain = false;
};

class TextPrinter {
  public:
    TextPrinter() = default;
    explicit TextPrinter(const TextPrinterSettings& settings) : settings_(settings) {}

    // The settings outlive jobs: a change stays for the following jobs.
    const TextPrinterSettings& settings() const { return settings_; }
    void setSettings(const TextPrinterSettings& settings) { settings_ = settings; }

    // Starts a job: drops what an earlier job printed, the job stands on page 1.
    void beginJob();
    bool jobOpen() const { return open_; }
    // Ends the job; its pages stay readable until the next beginJob.
    void endJob() { open_ = false; }

    // Prints in the printer's default font.
    void Imp(int row, int column, std::string_view text);
    // Prints in a font set (and colour, which the outputs ignore).
    void ImpF(int row, int column, std::string_view text, FontSet fonts, int colour = 0);
    // Starts a new page and runs the new-page callback.
    void Novapagina();

    void setOnNewPage(std::function<void()> callback) { onNewPage_ = std::move(callback); }

    int pageCount() const { return pages_; }
    const std::vector<PrintedText>& calls() const { return calls_; }

    // The page (from 1) as lines of characters: line i is row i + the first row (the smaller of
    // 1 and the lowest row printed), cell j is column j + the first column likewise; rows and
    // cells nobody printed are blanks, trailing blanks are cut.
    std::vector<std::string> pageGrid(int page) const;
    // Every page's grid under a "--- page N ---" line, each followed by the texts printed in a
    // font set other than {comp17} as "row,column [fonts] text" (the golden-file form).
    std::string capture() const;
    // The job as monospaced texts: columns at the default pitch, rows at the lines per inch,
    // each text at its own pitch; a page as large as the settings or its farthest text.
    Document document() const;

  private:
    void record(int row, int column, std::string_view text, FontSet fonts, int colour, bool plain);

    TextPrinterSettings settings_;
    std::vector<PrintedText> calls_;
    int pages_ = 0;
    bool open_ = false;
    std::function<void()> onNewPage_;
};

}  // namespace print
