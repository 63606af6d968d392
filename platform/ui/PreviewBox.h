#pragma once
// The control of a form where a preview's page is drawn: it shows what its PreviewModel says
// and tells the form's renderer whenever the model's view changes (page, zoom, scroll).
// It keeps the printing namespace of the model it shows but lives with the form model, which
// sits above printing: printing knows nothing of forms.

#include "platform/print/PreviewModel.h"
#include "platform/ui/Control.h"

namespace print {

class PreviewBox : public ui::Control {
  public:
    const ui::ClassInfo& classInfo() const override;
    // The model shown (not owned; it must outlive the box's use, or be set to nullptr).
    PreviewModel* model() const { return model_; }
    void setModel(PreviewModel* model);

  private:
    PreviewModel* model_ = nullptr;
};

}  // namespace print
