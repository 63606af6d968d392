#include "platform/print/PdfWriter.h"

#include <hpdf.h>

#include <memory>
#include <string>

#include "platform/print/TextEncoding.h"

namespace print {
namespace {

constexpr double kMmToPoints = 72.0 / 25.4;

// libharu reports errors through a callback; we keep the first one and check after each step,
// since throwing through the C library is not allowed.
struct ErrorSink {
    HPDF_STATUS code = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void onError(HPDF_STATUS code, HPDF_STATUS detail, void* userData) {
    auto* sink = static_cast<ErrorSink*>(userData);
    if (sink->code == HPDF_OK) {
        sink->code = code;
        sink->detail = detail;
    }
}

struct PdfDeleter {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};

// The standard face of a font: Courier or Helvetica, bold, oblique or both.
int faceOf(const Font& font) {
    return (font.monospaced ? 4 : 0) + (font.bold ? 2 : 0) + (font.italic ? 1 : 0);
}

// The face names by faceOf: Courier has no oblique here, a monospaced text prints upright.
constexpr const char* kFaceNames[8] = {
    "Helvetica", "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique",
    "Courier",   "Courier",           "Courier-Bold",   "Courier-Bold"};

class Writer {
  public:
    Writer(const std::filesystem::path& file) : file_(file) {
        doc_.reset(HPDF_New(onError, &errors_));
        if (!doc_) throw PrintError("cannot start the PDF " + file.string());
        HPDF_SetCompressionMode(doc_.get(), HPDF_COMP_ALL);
    }

    void write(const Document& document) {
        if (!document.title.empty()) {
            HPDF_SetInfoAttr(doc_.get(), HPDF_INFO_TITLE, toWindows1252(document.title).c_str());
        }
        if (document.pages.empty()) {
            addPage(Page{});
        }
        for (const auto& page : document.pages) addPage(page);
        check();
        HPDF_SaveToFile(doc_.get(), file_.c_str());
        check();
    }

  private:
    // A page's texts are set in a font only when it changes; lines and pictures forget the font
    // (they may change it).
    void addPage(const Page& page) {
        HPDF_Page pdfPage = HPDF_AddPage(doc_.get());
        check();
        HPDF_Page_SetWidth(pdfPage, static_cast<HPDF_REAL>(page.width * kMmToPoints));
        HPDF_Page_SetHeight(pdfPage, static_cast<HPDF_REAL>(page.height * kMmToPoints));
        currentFont_ = nullptr;
        for (const auto& item : page.items) {
            std::visit([&](const auto& concrete) { draw(pdfPage, page, concrete); }, item);
            if (!std::holds_alternative<TextItem>(item)) currentFont_ = nullptr;
        }
        check();
    }

    void draw(HPDF_Page pdfPage, const Page& page, const TextItem& item) {
        if (item.text.empty()) return;
        const auto size = static_cast<HPDF_REAL>(item.font.size);
        HPDF_Font font = fontOf(item.font);
        if (font != currentFont_ || size != currentSize_) {
            HPDF_Page_SetFontAndSize(pdfPage, font, size);
            currentFont_ = font;
            currentSize_ = size;
        }
        toWindows1252(item.text, text_);
        double x = item.left * kMmToPoints;
        if (item.width > 0 &&
            item.alignment != Alignment::Left) {  // left-aligned texts need no measure
            const double textWidth = HPDF_Page_TextWidth(pdfPage, text_.c_str());
            x += item.alignment == Alignment::Right ? item.width * kMmToPoints - textWidth
                                                    : (item.width * kMmToPoints - textWidth) / 2;
        }
        const double ascent = item.font.size * 0.8;
        const double y = (page.height - item.top) * kMmToPoints - ascent;
        // A text object of its own: the position is written from the page's origin, not moved
        // from the previous text's (which would add up rounding).
        HPDF_Page_BeginText(pdfPage);
        HPDF_Page_TextOut(pdfPage, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y),
                          text_.c_str());
        HPDF_Page_EndText(pdfPage);
    }

    HPDF_Font fontOf(const Font& font) {
        HPDF_Font& loaded = fonts_[faceOf(font)];
        if (loaded == nullptr)
            loaded = HPDF_GetFont(doc_.get(), kFaceNames[faceOf(font)], "CP1252");
        return loaded;
    }

    void draw(HPDF_Page pdfPage, const Page& page, const LineItem& item) {
        HPDF_Page_SetLineWidth(pdfPage, static_cast<HPDF_REAL>(item.thickness * kMmToPoints));
        HPDF_Page_MoveTo(pdfPage, static_cast<HPDF_REAL>(item.x1 * kMmToPoints),
                         static_cast<HPDF_REAL>((page.height - item.y1) * kMmToPoints));
        HPDF_Page_LineTo(pdfPage, static_cast<HPDF_REAL>(item.x2 * kMmToPoints),
                         static_cast<HPDF_REAL>((page.height - item.y2) * kMmToPoints));
        HPDF_Page_Stroke(pdfPage);
    }

    // Texts are drawn in the fill colour: it is black again once a rectangle is filled.
    void draw(HPDF_Page pdfPage, const Page& page, const RectItem& item) {
        const auto x = static_cast<HPDF_REAL>(item.left * kMmToPoints);
        const auto y = static_cast<HPDF_REAL>((page.height - item.top - item.height) * kMmToPoints);
        const auto w = static_cast<HPDF_REAL>(item.width * kMmToPoints);
        const auto h = static_cast<HPDF_REAL>(item.height * kMmToPoints);
        if (item.fill) {
            HPDF_Page_SetRGBFill(pdfPage, item.fill->red / 255.0f, item.fill->green / 255.0f,
                                 item.fill->blue / 255.0f);
            HPDF_Page_Rectangle(pdfPage, x, y, w, h);
            HPDF_Page_Fill(pdfPage);
            HPDF_Page_SetRGBFill(pdfPage, 0, 0, 0);
        }
        if (item.thickness > 0) {
            HPDF_Page_SetLineWidth(pdfPage, static_cast<HPDF_REAL>(item.thickness * kMmToPoints));
            HPDF_Page_Rectangle(pdfPage, x, y, w, h);
            HPDF_Page_Stroke(pdfPage);
        }
    }

    void draw(HPDF_Page pdfPage, const Page& page, const ImageItem& item) {
        if (item.bytes.size() < 4) return;
        const auto* bytes = item.bytes.data();
        const auto size = static_cast<HPDF_UINT>(item.bytes.size());
        HPDF_Image image = nullptr;
        const ErrorSink before = errors_;
        if (bytes[0] == 0x89 && bytes[1] == 'P') {
            image = HPDF_LoadPngImageFromMem(doc_.get(), bytes, size);
        } else if (bytes[0] == 0xFF && bytes[1] == 0xD8) {
            image = HPDF_LoadJpegImageFromMem(doc_.get(), bytes, size);
        }
        if (image == nullptr) {  // an unreadable picture leaves its box empty
            errors_ = before;
            HPDF_ResetError(doc_.get());
            return;
        }
        HPDF_Page_DrawImage(
            pdfPage, image, static_cast<HPDF_REAL>(item.left * kMmToPoints),
            static_cast<HPDF_REAL>((page.height - item.top - item.height) * kMmToPoints),
            static_cast<HPDF_REAL>(item.width * kMmToPoints),
            static_cast<HPDF_REAL>(item.height * kMmToPoints));
    }

    void check() const {
        if (errors_.code != HPDF_OK) {
            throw PrintError("cannot write the PDF " + file_.string() + " (libharu error 0x" +
                             hex(errors_.code) + ", detail " + std::to_string(errors_.detail) +
                             ")");
        }
    }

    static std::string hex(HPDF_STATUS code) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string out;
        for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(code >> shift) & 0xF]);
        return out;
    }

    std::filesystem::path file_;
    ErrorSink errors_;
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, PdfDeleter> doc_;
    HPDF_Font fonts_[8] = {};  // by faceOf, loaded on first use
    HPDF_Font currentFont_ = nullptr;
    HPDF_REAL currentSize_ = 0;
    std::string text_;  // the text being drawn, in Windows-1252
};

}  // namespace

void writePdf(const Document& document, const std::filesystem::path& file) {
    Writer(file).write(document);
}

}  // namespace print
