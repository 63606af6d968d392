// Displays: labels, images, bevels, progress bars, splitters and preview boxes, and any other
// control without a window, shown as a label with its caption.

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

#include "platform/ui/Controls.h"
#include "platform/ui/PreviewBox.h"
#include "platform/ui/Progress.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/PreviewPage.h"
#include "platform/ui/qt/SplitterBar.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt::widgets {

namespace {

// Shared by labels, images and plain captions, which differ only in their sync function.
QWidget* makeLabel(Control&, QWidget* parent, FormView&) {
    return new QLabel(parent);
}

// The caption in the control's font colour, on its own colour unless it keeps the button face.
void syncCaption(Control& c, QWidget& w, FormView&) {
    auto& label = static_cast<QLabel&>(w);
    label.setText(caption(c));
    QString style = "color: " + toQColor(c.font().color).name() + ";";
    if (c.color() != colors::BtnFace)
        style += " background-color: " + toQColor(c.color()).name() + ";";
    label.setStyleSheet(style);
}

void syncLabel(Control& c, QWidget& w, FormView& view) {
    auto& label = static_cast<QLabel&>(w);
    const auto& model = modelAs<Label>(c);
    label.setWordWrap(model.wordWrap());
    const Qt::Alignment across = model.alignment() == TextAlignment::Right    ? Qt::AlignRight
                                 : model.alignment() == TextAlignment::Center ? Qt::AlignHCenter
                                                                              : Qt::AlignLeft;
    // The text stays at the top even when the label is taller than it needs.
    label.setAlignment(across | Qt::AlignTop);
    syncCaption(c, w, view);
}

void syncImage(Control& c, QWidget& w, FormView&) {
    auto& label = static_cast<QLabel&>(w);
    auto& image = modelAs<Image>(c);
    QPixmap picture;
    // Bytes that Qt cannot decode, or none at all, leave the pixmap null, and the label then shows
    // no picture.
    picture.loadFromData(image.picture().data(), static_cast<uint>(image.picture().size()));
    label.setPixmap(picture);
    label.setScaledContents(image.isStretch());
}

QWidget* makeBevel(Control&, QWidget* parent, FormView&) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QWidget* makeProgress(Control&, QWidget* parent, FormView&) {
    return new QProgressBar(parent);
}

void syncProgress(Control& c, QWidget& w, FormView&) {
    auto& bar = static_cast<QProgressBar&>(w);
    auto& model = modelAs<ProgressBar>(c);
    // The range goes first: QProgressBar ignores a value outside its current range, so a new
    // position could be lost against the old limits.
    bar.setRange(model.min(), model.max());
    bar.setValue(model.position());
}

// A splitter aligned to the top or bottom is a horizontal bar, so it is dragged up and down.
bool liesAcross(const Control& splitter) {
    return splitter.align() == Align::Top || splitter.align() == Align::Bottom;
}

// A drag moves the model's splitter along its axis; the control it resizes tells the layout.
QWidget* makeSplitter(Control& c, QWidget* parent, FormView& view) {
    auto& splitter = modelAs<Splitter>(c);
    return new SplitterBar(
        [&view, &splitter](QPoint delta) {
            // Moves that come while the view is writing the model's state into the widgets are not
            // the user's.
            if (view.syncing()) return;
            const bool vertical = liesAcross(splitter);
            // Passing through act() lets the view refresh the active control, menus and focus
            // after the move. The alignment is read at each drag, so a top-aligned bar dragged by
            // (5, -3) moves by -3.
            view.act(&splitter, [&splitter, delta, vertical] {
                splitter.moveBy(vertical ? delta.y() : delta.x());
            });
        },
        parent);
}

void syncSplitter(Control& c, QWidget& w, FormView&) {
    static_cast<SplitterBar&>(w).setVertical(liesAcross(c));
}

QWidget* makePreview(Control& c, QWidget* parent, FormView&) {
    return new PreviewPage(modelAs<print::PreviewBox>(c), parent);
}

// The page got its box when it was made, so there is nothing to copy; a repaint is scheduled.
void syncPreview(Control&, QWidget& w, FormView&) {
    w.update();
}

}  // namespace

// The entries are make, sync, connect and height, in that order. FormView::build calls make and
// then connect, and sync runs once the widget is registered. With no height function, a control
// without a height of its own is measured by its contents or its size hint.
const WidgetKind kLabel{makeLabel, syncLabel, nullptr, nullptr};
const WidgetKind kImage{makeLabel, syncImage, nullptr, nullptr};
// Without a sync function a bevel still gets its visibility, enabled state, font and hint from
// FormView::sync.
const WidgetKind kBevel{makeBevel, nullptr, nullptr, nullptr};
const WidgetKind kProgressBar{makeProgress, syncProgress, nullptr, nullptr};
const WidgetKind kSplitter{makeSplitter, syncSplitter, nullptr, nullptr};
const WidgetKind kPreviewBox{makePreview, syncPreview, nullptr, nullptr};
const WidgetKind kCaption{makeLabel, syncCaption, nullptr, nullptr};

}  // namespace ui::qt::widgets
