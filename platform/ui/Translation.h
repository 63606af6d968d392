#pragma once
// The language dispatcher and the per-form translation tables.
//
// Languages are numbered as the host sends them: 1 Portuguese, 2 Spanish, 3 English. A form that
// carries a Translation component gets its captions and hints rewritten whenever the dispatcher's
// language changes (and once when the table is applied), and reads its keyed texts ("IDS_0")
// in the current language. A text left empty for a language falls back to the Portuguese one.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Component.h"

namespace ui {

class Translation;

enum class Language : int { Portuguese = 1, Spanish = 2, English = 3 };

// The three texts of one entry, Portuguese first.
using Texts = std::array<std::string, 3>;

class LanguageDispatcher {
  public:
    LanguageDispatcher() = default;
    ~LanguageDispatcher();
    LanguageDispatcher(const LanguageDispatcher&) = delete;
    LanguageDispatcher& operator=(const LanguageDispatcher&) = delete;

    Language language() const { return language_; }
    int languageNumber() const { return static_cast<int>(language_); }
    // Switches the language and re-applies every subscribed table.
    void setLanguage(Language l);
    // REQUIRES: 1 <= number <= 3; otherwise throws ui::Error.
    void setLanguageNumber(int number);

    // Tables subscribe themselves; not for other callers.
    void subscribe(Translation& t);
    void unsubscribe(Translation& t);

  private:
    Language language_ = Language::Portuguese;
    std::vector<Translation*> tables_;
};

class Translation : public Component {
  public:
    // Subscribes to the current application's dispatcher, when there is one.
    Translation();
    // Subscribes to `dispatcher` (not owned; it tells the table when it goes away).
    explicit Translation(LanguageDispatcher& dispatcher);
    ~Translation() override;
    const ClassInfo& classInfo() const override;

    // Caption of the owner's component `component` (or of the owner itself when it has that name).
    void addCaption(std::string component, Texts texts);
    void addHint(std::string component, Texts texts);
    // A keyed text such as "IDS_0".
    void addString(std::string key, Texts texts);

    // The keyed text in the current language. Throws ui::Error for an unknown key.
    std::string text(std::string_view key) const;
    Language language() const;

    // Writes the captions and hints of the current language into the owner's components; entries
    // naming a component that does not exist are skipped.
    void apply();

  private:
    friend class LanguageDispatcher;
    enum class Target { Caption, Hint };
    struct Entry {
        std::string component;
        Target target;
        Texts texts;
    };
    const std::string& pick(const Texts& t) const;

    LanguageDispatcher* dispatcher_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<std::pair<std::string, Texts>> strings_;
};

}  // namespace ui
