/*
 * Turns an exception into one of two outcomes: a modal notice, or a pass through the recorded
 * accounting inconsistencies. Translate chooses by looking for a marker in the exception's text.
 * Without the marker, the text is kept in sMensagemTecnica, worded by the database and handed to
 * mostraMensagem; with it, processaInconsistencias records, lists and clears the inconsistencies
 * instead. The shown message stays in the memo, where the clipboard command picks it up together
 * with the technical text.
 */
#include "framework/U_Erro.h"

#include "framework/Consultas.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"

namespace U_Erro {

TF_Erro* F_Erro = nullptr;

namespace {

constexpr const char* kMarcaContabil = "CTB_ONLINE";

// Runs one PL/SQL call on the library's connection.
void executa(const char* bloco) {
    framework::ExecutaSql(bloco, {});
}

}  // namespace

TF_Erro::TF_Erro() {
    setCaption("Mensagem");
    setBorderStyle(ui::BorderStyle::None);
    setPosition(ui::FormPosition::ScreenCenter);
    setColor(ui::colors::White);
    // A compact notice: the icon, the message beside it (long texts wrap and scroll inside the
    // memo) and the OK button under it.
    setBounds(0, 0, 440, 180);
    Image1 = ui::add<ui::Image>(*this, "Image1").parent(*this).align(ui::Align::Client);
    Image2 = ui::add<ui::Image>(*this, "Image2").parent(*this).bounds(16, 16, 32, 32);
    PopupMenu1 = ui::add<ui::PopupMenu>(*this, "PopupMenu1");
    Memo1 = ui::add<ui::Memo>(*this, "Memo1")
                .parent(*this)
                .readOnly()
                .color(ui::colors::White)
                .bounds(64, 16, 360, 112)
                .popupMenu(*PopupMenu1);
    Memo1->setBorder(false);
    SpeedButton1 = ui::add<ui::SpeedButton>(*this, "SpeedButton1")
                       .parent(*this)
                       .caption("&OK")
                       .bounds(344, 140, 80, 26)
                       .onClick(this, &TF_Erro::SpeedButton1Click);
    Copiarinformaestcnicas1 = ui::add<ui::MenuItem>(*this, "Copiarinformaestcnicas1")
                                  .in(*PopupMenu1)
                                  .caption("Copiar informações técnicas")
                                  .onClick(this, &TF_Erro::Copiarinformaestcnicas1Click);
    Fechar1 = ui::add<ui::MenuItem>(*this, "Fechar1")
                  .in(*PopupMenu1)
                  .caption("Fechar")
                  .shortCut("Enter")
                  .onClick(this, &TF_Erro::Fechar1Click);
}

TF_Erro::~TF_Erro() {
    // Another instance may be the registered one, so a window clears the pointer only when it is
    // registered itself.
    if (F_Erro == this) F_Erro = nullptr;
}

void TF_Erro::Translate(ui::Component*, const std::exception& e) {
    const std::string texto = e.what();
    // The marker may stand anywhere in the text, for example after a database error prefix, and
    // the match is case-sensitive. This branch leaves sMensagemTecnica with the text of the last
    // error shown.
    if (texto.find(kMarcaContabil) != std::string::npos) {
        processaInconsistencias();
        return;
    }
    sMensagemTecnica = texto;
    std::string mensagem;
    try {
        mensagem = framework::ConsultaAberta(
                       "select quarn.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", texto}})
                       ->fieldByName("mensagem")
                       .asString();
    } catch (const std::exception&) {
        // The wording itself failed (a lost connection, for one): the raw text is still better
        // than a window without a message.
        mensagem = texto;
    }
    mostraMensagem(mensagem);
}

void TF_Erro::mostraMensagem(const std::string& texto) {
    Memo1->setText(texto);
    // The same window can be shown repeatedly and SpeedButton1Click leaves OK behind, so the
    // result is reset before each showing.
    setModalResult(ui::ModalResult::None);
    showModal();
}

void TF_Erro::processaInconsistencias() {
    using U_ProcessarContabilizacaoInconsistencia::F_ProcessarContabilizacaoInconsistencia;
    using U_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia;
    // Recording comes before the form exists because the form reads the table as soon as it opens
    // its query. A failure here leaves without clean-up, since the try block has not begun.
    executa("BEGIN QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
    ui::Application& app = ui::Application::current();
    auto limpa = [&app] {
        if (F_ProcessarContabilizacaoInconsistencia != nullptr) {
            auto* form = F_ProcessarContabilizacaoInconsistencia;
            // The variable is emptied before the form is destroyed, so a dying form cannot be
            // reached through it.
            F_ProcessarContabilizacaoInconsistencia = nullptr;
            app.destroyComponent(*form);
        }
        executa("BEGIN QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;");
        executa("DELETE FROM QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO");
    };
    try {
        F_ProcessarContabilizacaoInconsistencia =
            &ui::createForm<TF_ProcessarContabilizacaoInconsistencia>(
                app, "F_ProcessarContabilizacaoInconsistencia");
        // Opening the query again rereads the table, as FormCreate opens it too; the form is shown
        // only if rows come back.
        F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia.close();
        F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia.open();
        if (!F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia.isEmpty())
            F_ProcessarContabilizacaoInconsistencia->showModal();
    } catch (...) {
        // The clean-up runs in every case; the first error is the one that reaches the caller.
        try {
            limpa();
        } catch (...) {
        }
        // With the inner handler finished, this rethrows the error of the outer try, not one of
        // limpa.
        throw;
    }
    // Outside the try block, so a clean-up error reaches the caller and limpa does not run twice.
    limpa();
}

void TF_Erro::SpeedButton1Click(ui::Component*) {
    setModalResult(ui::ModalResult::OK);
}

void TF_Erro::Fechar1Click(ui::Component* sender) {
    SpeedButton1Click(sender);
}

void TF_Erro::Copiarinformaestcnicas1Click(ui::Component*) {
    const std::string fimDeLinha = "\r\n";
    std::string texto;
    texto += "****** Mensagem Exibida ******" + fimDeLinha;
    texto += Memo1->text() + fimDeLinha;
    texto += fimDeLinha;
    texto += "****** Mensagem Técnica ******" + fimDeLinha;
    texto += sMensagemTecnica + fimDeLinha;
    ui::Application::current().clipboard().setText(texto);
}

}  // namespace U_Erro
