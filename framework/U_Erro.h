// TF_Erro: the error window. Once DBSync has made Translate the application's handler of
// unhandled exceptions, every error that escapes an event handler of the library ends here.
// It shows the user message that QUARN.pkg_erro.mensagem_erro gives for the raw text and keeps
// the raw text as technical information that its pop-up command copies. Errors of the
// accounting posting (text containing "CTB_ONLINE") are not shown: their inconsistencies are
// recorded, listed in TF_ProcessarContabilizacaoInconsistencia when there are any, and cleared.
// Silent aborts never reach it (the dispatcher swallows them).
#pragma once

#include <exception>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Kinds.h"
#include "platform/ui/Menu.h"

namespace U_Erro {

inline constexpr ui::ClassInfo kClasse{"TF_Erro", &ui::kinds::TForm};

class TF_Erro : public ui::Form {
  public:
    TF_Erro();
    ~TF_Erro() override;
    const ui::ClassInfo& classInfo() const override { return kClasse; }

    // The handler of unhandled exceptions (see the header comment). The window is shown
    // modally; errors of the database while recording or clearing accounting inconsistencies
    // leave the handler (the application then shows them with its default report). When the
    // error package itself cannot word the text, the raw text is shown.
    void Translate(ui::Component* sender, const std::exception& e);
    // OK: ends the window with the OK result.
    void SpeedButton1Click(ui::Component* sender);
    // Replaces the clipboard with the shown message and the technical text.
    void Copiarinformaestcnicas1Click(ui::Component* sender);
    void Fechar1Click(ui::Component* sender);

    // The raw text of the last error shown.
    std::string sMensagemTecnica;

    ui::Image* Image1 = nullptr;  // background picture
    ui::Image* Image2 = nullptr;  // icon
    ui::Memo* Memo1 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Copiarinformaestcnicas1 = nullptr;
    ui::MenuItem* Fechar1 = nullptr;

  private:
    void mostraMensagem(const std::string& texto);
    void processaInconsistencias();
};

// The unit variable of the singleton; set by the library's main block, nullptr otherwise.
extern TF_Erro* F_Erro;

}  // namespace U_Erro
