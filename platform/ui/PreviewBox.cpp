/*
 * Connects the box to its model's single view callback; setModel() unhooks the old model before
 * hooking the new one, then signals a change.
 */
#include "platform/ui/PreviewBox.h"

#include "platform/ui/Kinds.h"

namespace print {

namespace {
constexpr ui::ClassInfo kPreviewBox{"TPreviewBox", &ui::kinds::TCustomControl};
}  // namespace

const ui::ClassInfo& PreviewBox::classInfo() const {
    return kPreviewBox;
}

void PreviewBox::setModel(PreviewModel* model) {
    if (model_ != nullptr) model_->onViewChange = nullptr;
    model_ = model;
    if (model_ != nullptr) model_->onViewChange = [this] { changed(); };
    changed();
}

}  // namespace print
