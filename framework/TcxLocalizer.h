// The grid pack's localizer: the pack's own texts (grid menus, filter texts, dialogs) read from
// an INI file in which each section is one language, in file order, and each line "ID=text"
// gives one text. Until a file is loaded and the localizer activated, the built-in texts stand.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class TcxLocalizer {
  public:
    // Reads the file. Throws std::runtime_error when it exists but cannot be read.
    void LoadFromFile(const std::filesystem::path& arquivo);
    // Languages defined by the loaded file, in file order.
    const std::vector<std::string>& Languages() const { return nomes_; }
    // Selects the language at `indice` (from 0); an index past the end selects the last one.
    void SetLanguageIndex(int indice);
    int LanguageIndex() const { return indice_; }
    bool Active() const { return ativo_; }
    void SetActive(bool ativo) { ativo_ = ativo; }
    // The text `id` of the selected language when active and defined, else `padrao`.
    std::string Text(std::string_view id, std::string_view padrao) const;

  private:
    std::vector<std::string> nomes_;
    std::vector<std::map<std::string, std::string>> textos_;
    int indice_ = -1;
    bool ativo_ = false;
};

}  // namespace framework
