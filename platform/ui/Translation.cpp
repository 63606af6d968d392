/*
 * Keeps translation tables in step with one current language. Dispatcher and tables hold plain
 * pointers to each other: a table unsubscribes when destroyed, and a dispatcher that goes first
 * clears the pointer in its tables, so either may end before the other. A language change is
 * stored and then passed to each table's apply(), which picks one text per entry and writes it
 * into the owner's components.
 */
#include "platform/ui/Translation.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Kinds.h"
#include "platform/ui/Menu.h"

namespace ui {

LanguageDispatcher::~LanguageDispatcher() {
    for (Translation* t : tables_) t->dispatcher_ = nullptr;
}

void LanguageDispatcher::setLanguage(Language l) {
    // Stored before the tables are applied, because pick() reads the language back through the
    // dispatcher.
    language_ = l;
    // A table may not unsubscribe while applying, but copy anyway: apply() runs user code only
    // through setters.
    std::vector<Translation*> tables = tables_;
    for (Translation* t : tables) t->apply();
}

void LanguageDispatcher::setLanguageNumber(int number) {
    // Checked before the cast, since pick() uses the number to index an array of three texts.
    if (number < 1 || number > 3) throw Error("Unknown language number " + std::to_string(number));
    setLanguage(static_cast<Language>(number));
}

void LanguageDispatcher::subscribe(Translation& t) {
    // A table listed twice would be applied twice for each change.
    if (std::find(tables_.begin(), tables_.end(), &t) == tables_.end()) tables_.push_back(&t);
}

void LanguageDispatcher::unsubscribe(Translation& t) {
    tables_.erase(std::remove(tables_.begin(), tables_.end(), &t), tables_.end());
}

Translation::Translation() {
    // Without an application the table has no dispatcher, and language() answers Portuguese.
    if (Application* app = Application::currentOrNull()) {
        dispatcher_ = &app->languages();
        dispatcher_->subscribe(*this);
    }
}

Translation::Translation(LanguageDispatcher& dispatcher) : dispatcher_(&dispatcher) {
    dispatcher_->subscribe(*this);
}

Translation::~Translation() {
    if (dispatcher_ != nullptr) dispatcher_->unsubscribe(*this);
}

const ClassInfo& Translation::classInfo() const {
    return kinds::TsiLang;
}

// Only stores the entry; the component keeps its caption until apply() runs.
void Translation::addCaption(std::string component, Texts texts) {
    entries_.push_back({std::move(component), Target::Caption, std::move(texts)});
}

void Translation::addHint(std::string component, Texts texts) {
    entries_.push_back({std::move(component), Target::Hint, std::move(texts)});
}

void Translation::addString(std::string key, Texts texts) {
    strings_.emplace_back(std::move(key), std::move(texts));
}

Language Translation::language() const {
    return dispatcher_ != nullptr ? dispatcher_->language() : Language::Portuguese;
}

const std::string& Translation::pick(const Texts& t) const {
    // Languages count from 1 and texts from 0, so Spanish (2) reads t[1].
    const std::string& chosen = t[static_cast<std::size_t>(static_cast<int>(language()) - 1)];
    return chosen.empty() ? t[0] : chosen;
}

std::string Translation::text(std::string_view key) const {
    // When a key was added twice, the first one added wins.
    for (const auto& [k, texts] : strings_) {
        if (sameName(k, key)) return pick(texts);
    }
    throw Error("Unknown translation key " + std::string(key));
}

void Translation::apply() {
    Component* owner = this->owner();
    if (owner == nullptr) return;
    for (const Entry& e : entries_) {
        // The owner's own name is compared first, so it wins over a component of the same name.
        Component* target =
            sameName(owner->name(), e.component) ? owner : owner->findComponent(e.component);
        if (target == nullptr) continue;
        const std::string& value = pick(e.texts);
        // A target that is neither a control nor a menu item is left as it is.
        if (auto* control = dynamic_cast<Control*>(target)) {
            if (e.target == Target::Caption) {
                control->setCaption(value);
            } else {
                control->setHint(value);
            }
        } else if (auto* item = dynamic_cast<MenuItem*>(target)) {
            if (e.target == Target::Caption) {
                item->setCaption(value);
            } else {
                item->setHint(value);
            }
        }
    }
}

}  // namespace ui
