// Posted closes: a form that must close itself while it is still being shown (its show handler
// found the user may not use it) asks for the close now and is closed when the action that
// showed it ends, as a close message posted to its window would be.

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace ui {

void Application::postClose(Form& form) {
    if (std::find(closeQueue_.begin(), closeQueue_.end(), &form) != closeQueue_.end()) return;
    closeQueue_.push_back(&form);
    form.freeNotification(*this);
}

void Application::runPostedCloses() {
    while (!closeQueue_.empty()) {
        Form* form = closeQueue_.front();
        closeQueue_.erase(closeQueue_.begin());
        dispatch(form, [form] { form->close(); });
    }
}

}  // namespace ui
