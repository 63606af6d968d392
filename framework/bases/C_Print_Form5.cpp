/*
 * Gives report forms their view and print buttons, a shared preview and exports to spreadsheet and
 * PDF. At creation the click handlers found on the two buttons are set aside and replaced by a
 * guard, which runs them one at a time and ignores clicks that arrive meanwhile. The exports do
 * not go through that guard; a descendant calls them with its query or report, directly or through
 * the export dialog. Dialogs and previews belong to the application and are destroyed as soon as
 * they return, also after an error.
 */
#include "framework/bases/C_Print_Form5.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "framework/NavegacaoEnter.h"
#include "framework/bases/U_RelatorioExportar.h"
#include "framework/dialogs/U_Preview.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"
#include "platform/print/Desktop.h"
#include "platform/print/SpreadsheetWriter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Utf8.h"

namespace C_Print_Form5 {

TF_Print_Form5::TF_Print_Form5() {
    setCaption("Relatorio");
    setBorderStyle(ui::BorderStyle::Single);
    setKeyPreview(true);
    setPosition(ui::FormPosition::ScreenCenter);

    ToolBar1 = ui::add<ui::ToolBar>(*this, "ToolBar1")
                   .parent(*this)
                   .align(ui::Align::Top)
                   .color(ui::colors::White);
    auto botao = [this](const char* nome, const char* legenda, const char* dica) {
        return ui::add<ui::SpeedButton>(*this, nome)
            .parent(*ToolBar1)
            .caption(legenda)
            .hint(dica)
            .size(70, 26);
    };
    // This handler and the one of B_Imprime are only the starting binding. A descendant may bind
    // its own during construction, and FormCreate then puts the guard in front of whichever is
    // there.
    B_Visualiza = botao("B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo")
                      .onClick(this, &TF_Print_Form5::B_VisualizaClick);
    B_Imprime = botao("B_Imprime", "&Imprime", "Imprimir o relatório")
                    .onClick(this, &TF_Print_Form5::B_ImprimeClick);
    // B_Exportar and B_Envia start hidden and without a click handler, so a descendant that wants
    // one must both show it and bind it.
    B_Exportar = botao("B_Exportar", "E&xportar", "Exportar").visible(false);
    B_Envia = botao("B_Envia", "&Envia", "Enviar E-mail").visible(false);
    B_Sair =
        botao("B_Sair", "&Sair", "Fechar a janela").onClick(this, &TF_Print_Form5::B_SairClick);

    siLang_F_Print_Form5 = &create<ui::Translation>("siLang_F_Print_Form5");
    auto& t = *siLang_F_Print_Form5;
    t.addCaption("B_Visualiza", {"&Visualiza", "&Ver", "&View"});
    t.addHint("B_Visualiza", {"Exibir o relatório em vídeo", "Vea el informe en video",
                              "View the report on video"});
    t.addCaption("B_Imprime", {"&Imprime", "&Imprime", "&Print"});
    t.addHint("B_Imprime", {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    t.addCaption("B_Envia", {"&Envia", "&Envia", "&Send"});
    t.addHint("B_Envia", {"Enviar E-mail", "Enviar correo", "Send E-mail"});
    t.addCaption("B_Sair", {"&Sair", "&Salir", "E&xit"});
    t.addHint("B_Sair", {"Fechar a janela", "Cierre la ventana", "Close the window"});
    t.apply();

    onCreate.bind(this, &TF_Print_Form5::FormCreate);
    onShow.bind(this, &TF_Print_Form5::FormShow);
    onKeyPress.bind(this, &TF_Print_Form5::FormKeyPress);
}

const ui::ClassInfo& TF_Print_Form5::classInfo() const {
    return bases::kinds::TF_Print_Form5;
}

void TF_Print_Form5::FormCreate(ui::Component*) {
    ui::Application::current().processMessages();
    // Creation runs after the whole form (the descendant's handlers included) is built, so the
    // guard wraps whatever the descendant bound.
    EventoVisualizaFilho = B_Visualiza->onClick.handler();
    // Both handlers must be saved before the guard is bound. If the guard were bound first, it
    // would be saved as its own child: the nested call would find BotaoClicado set and return, and
    // the report would never run.
    EventoImprimeFilho = B_Imprime->onClick.handler();
    B_Visualiza->onClick.bind(this, &TF_Print_Form5::VisualizaClickBase);
    B_Imprime->onClick.bind(this, &TF_Print_Form5::ImprimeClickBase);
    BotaoClicado = false;
    // The form's own caption is translated only while no descendant has given it a caption of
    // its own; the entry is keyed by the form's name, known once it is created.
    if (caption() == "Relatorio") {
        siLang_F_Print_Form5->addCaption(name(), {"Relatorio", "Reporte", "Report"});
        siLang_F_Print_Form5->apply();
    }
}

// Both buttons share one flag, so while a preview is being built a click on B_Imprime is dropped
// as well, not queued. A missing child handler simply does nothing.
void TF_Print_Form5::Guarda(const ui::NotifyEvent::Handler& filho, ui::Component* Sender) {
    // Taking the focus away first makes a parameter still being typed reach its field, and its
    // exit handler run, before the report reads it.
    setActiveControl(nullptr);
    if (BotaoClicado) return;
    BotaoClicado = true;
    try {
        if (filho) filho(Sender);
    } catch (...) {
        // The flag must be cleared on failure too; otherwise one failed report would leave both
        // buttons dead until the form is created again.
        BotaoClicado = false;
        throw;
    }
    BotaoClicado = false;
}

void TF_Print_Form5::VisualizaClickBase(ui::Component* Sender) {
    Guarda(EventoVisualizaFilho, Sender);
}
void TF_Print_Form5::ImprimeClickBase(ui::Component* Sender) {
    Guarda(EventoImprimeFilho, Sender);
}

void TF_Print_Form5::FormShow(ui::Component*) {}
void TF_Print_Form5::B_VisualizaClick(ui::Component*) {}
void TF_Print_Form5::B_ImprimeClick(ui::Component*) {}

void TF_Print_Form5::FormKeyPress(ui::Component*, char32_t& Key) {
    // The list screens pass true here, the variant in which Enter also moves on from a memo;
    // report forms use the other one.
    framework::NavegacaoEnter(*this, Key, false);
}

void TF_Print_Form5::B_SairClick(ui::Component*) {
    close();
}
void TF_Print_Form5::ToolButton6Click(ui::Component*) {
    close();
}

void TF_Print_Form5::B_ConfiguraClick(ui::Component*) {
    ui::printDialog({caption(), 1});
}

// The report stays the caller's and must live until Execute returns; only the preview window is
// created and destroyed here.
void TF_Print_Form5::Preview(ui::Component*, print::Report& Report) {
    ui::Application& app = ui::Application::current();
    auto& preview = ui::createForm<U_Preview::TF_Preview>(app, "F_Preview");
    try {
        preview.Execute(Report);
    } catch (...) {
        app.destroyComponent(preview);
        throw;
    }
    app.destroyComponent(preview);
}

// Writes labels in row 0 and records from row 1, choosing each cell's kind by the field's declared
// type. Unlike exportar_excel, it reports a standard exception in a message of its own and does
// not pass it on, so the caller cannot tell a failed export from a good one.
void TF_Print_Form5::exportar_excel2(data::Query& Q_Registro, const std::string& caminho) {
    try {
        print::SpreadsheetWriter xls(caminho, "Relatório");
        for (int c = 0; c < Q_Registro.fieldCount(); ++c)
            xls.writeText(0, c, Q_Registro.field(c).displayLabel());
        int linha = 1;
        // The row number advances together with the record, so the first record goes to row 1 and
        // the third to row 3. The query is left after its last record.
        for (Q_Registro.first(); !Q_Registro.eof(); Q_Registro.next(), ++linha) {
            for (int c = 0; c < Q_Registro.fieldCount(); ++c) {
                const data::Field& f = Q_Registro.field(c);
                // A null cell stays empty rather than reading as 0 or as the date 30/12/1899.
                if (f.isNull()) continue;
                switch (f.dataType()) {
                    case data::FieldType::Float:
                        xls.writeNumber(linha, c, f.asFloat());
                        break;
                    case data::FieldType::SmallInt:
                    case data::FieldType::Integer:
                    case data::FieldType::Word:
                    case data::FieldType::LargeInt:
                        // All the integer types are read as a 64-bit value, so a LargeInt is not
                        // narrowed on its way to the sheet.
                        xls.writeInteger(linha, c, f.asLargeInt());
                        break;
                    case data::FieldType::Date:
                    case data::FieldType::Time:
                    case data::FieldType::DateTime:
                        xls.writeDateTime(linha, c, f.asDateTime().days);
                        break;
                    default:
                        // Types without a case of their own are written as the text the user would
                        // see on screen, with the field's display formatting.
                        xls.writeText(linha, c, f.displayText());
                }
            }
        }
        // The workbook keeps the empty second sheet that the export has always added after
        // "Relatório" (named by the spreadsheet's default); it is added last so that the rows above
        // went to the first sheet.
        xls.addSheet("");
        xls.save();
        // The question comes after save, so the file is complete when it is opened.
        // AbreArquivoPlanilha deals with its own standard exceptions, so a missing spreadsheet
        // program is not reported as a failed export.
        if (ui::messageBox("Exportação concluída! \r\nDeseja visualizar a planilha?",
                           ".:: Processo Concluído ::.", ui::MessageKind::Confirmation,
                           ui::Buttons::YesNo) == ui::ModalResult::Yes)
            AbreArquivoPlanilha(caminho);
    } catch (const std::exception&) {
        ui::messageDlg(
            "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
            "OpenOffice.",
            ui::MessageKind::Information, ui::Buttons::OK);
    }
}

void TF_Print_Form5::exportar_pdf(U_RelatorioSaida::TRelatorio& ppRelatorio,
                                  const std::string& caminho) {
    // The question is asked before anything is touched: answering No leaves both the existing file
    // and the report's settings as they were.
    if (std::filesystem::exists(caminho) &&
        ui::messageDlg(
            "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
            ui::MessageKind::Warning, ui::Buttons::YesNo) == ui::ModalResult::No)
        return;
    // The report is borrowed, so the three settings changed for the PDF are remembered and given
    // back. Without that, the next ordinary print would go to the same file with no print dialog.
    const U_RelatorioSaida::TDispositivo dispositivo = ppRelatorio.DeviceType;
    const std::string arquivo = ppRelatorio.ArquivoSaida;
    const bool dialogo = ppRelatorio.ShowPrintDialog;
    auto devolve = [&] {
        ppRelatorio.DeviceType = dispositivo;
        ppRelatorio.ArquivoSaida = arquivo;
        ppRelatorio.ShowPrintDialog = dialogo;
    };
    ppRelatorio.DeviceType = U_RelatorioSaida::TDispositivo::ArquivoPDF;
    ppRelatorio.ArquivoSaida = caminho;
    ppRelatorio.ShowPrintDialog = false;
    try {
        ppRelatorio.Print();
    } catch (...) {
        // The settings are restored before the error goes on, so the caller gets its report back
        // unchanged even when Print fails.
        devolve();
        throw;
    }
    devolve();
    ui::messageDlg("Relatório exportado com sucesso", ui::MessageKind::Information,
                   ui::Buttons::OK);
}

// Exports the first columns of the query, choosing each cell's kind from its text and widening
// columns to fit. Errors go on to the caller, and the success message appears only after the
// workbook is saved.
void TF_Print_Form5::exportar_excel(data::Query& Q_Registro, const std::string& caminho,
                                    int NumeroTotalColunas) {
    if (std::filesystem::exists(caminho) &&
        ui::messageDlg(
            "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
            ui::MessageKind::Warning, ui::Buttons::YesNo) == ui::ModalResult::No)
        return;
    {
        // The inner block ends before the success message, so the wait cursor is already gone when
        // the user has to answer it.
        ui::CursorScope espera(ui::Cursor::SqlWait);
        // Zero means every column, and a larger number than the query has is cut down: with 12
        // fields, 0 gives 12, 5 gives 5 and 20 gives 12.
        const int colunas = NumeroTotalColunas == 0
                                ? Q_Registro.fieldCount()
                                : std::min(NumeroTotalColunas, Q_Registro.fieldCount());
        print::SpreadsheetWriter planilha(caminho, "Plan1");
        // Widths are counted in characters and start at 8. Only a column that outgrows this has
        // its width set in the sheet; the others keep the writer's default.
        std::vector<std::size_t> larguras(static_cast<std::size_t>(colunas), 8);
        auto alarga = [&](int coluna, std::size_t caracteres) {
            std::size_t& atual = larguras[static_cast<std::size_t>(coluna)];
            if (atual < caracteres) {
                atual = caracteres;
                planilha.setColumnWidth(coluna, static_cast<double>(caracteres));
            }
        };
        for (int c = 0; c < colunas; ++c) {
            const std::string& nome = Q_Registro.field(c).displayLabel();
            planilha.writeText(0, c, nome);
            const std::size_t tamanho = ui::utf8::length(nome);
            // The margin saves widening again for each slightly longer text. A 10-character label
            // sets the width to 13; a 12-character value then changes nothing, while one of 14
            // raises it to 19, as values get a margin of 5.
            if (larguras[static_cast<std::size_t>(c)] < tamanho) alarga(c, tamanho + 3);
        }
        int linha = 1;
        for (Q_Registro.first(); !Q_Registro.eof(); Q_Registro.next(), ++linha) {
            for (int c = 0; c < colunas; ++c) {
                const data::Field& f = Q_Registro.field(c);
                if (f.isNull()) continue;
                const std::string texto = f.asString();
                // Length is counted in characters, not bytes, so accented letters in UTF-8 do not
                // make a column wider than its text.
                const std::size_t tamanho = ui::utf8::length(texto);
                if (larguras[static_cast<std::size_t>(c)] < tamanho) alarga(c, tamanho + 5);
                double numero = 0;
                data::DateTime data;
                // The number test comes first, so text readable both ways becomes a number; what
                // is neither number nor date stays text. The field's type is not consulted: a text
                // field holding 123 also gives a numeric cell.
                if (data::textToFloat(texto, numero)) {
                    planilha.writeNumber(linha, c, numero);
                } else if (data::textToDateTime(texto, data)) {
                    planilha.writeDateTime(linha, c, data.days);
                } else {
                    planilha.writeText(linha, c, texto);
                }
            }
        }
        planilha.save();
    }
    ui::messageDlg("Relatório exportado com sucesso", ui::MessageKind::Information,
                   ui::Buttons::OK);
}

void TF_Print_Form5::exportar_relatorio(data::Query& Q_Registro,
                                        U_RelatorioSaida::TRelatorio& ppRelatorio,
                                        int NumeroTotalColunas) {
    ui::Application& app = ui::Application::current();
    auto& dialogo =
        ui::createForm<U_RelatorioExportar::TF_RelatorioExportar>(app, "F_RelatorioExportar");
    // The dialog receives plain pointers to the caller's query and report, so they must be set
    // before showModal and stay alive until it returns.
    dialogo.Q_Registro = &Q_Registro;
    dialogo.ppRelatorio = &ppRelatorio;
    dialogo.NumeroTotalColunas = NumeroTotalColunas;
    try {
        dialogo.showModal();
    } catch (...) {
        app.destroyComponent(dialogo);
        throw;
    }
    app.destroyComponent(dialogo);
}

// Failing to open the file is only a warning: the workbook is already saved, so the standard
// exception stops here and the caller carries on.
void TF_Print_Form5::AbreArquivoPlanilha(const std::string& caminho) {
    try {
        print::openWithDesktop(caminho);
    } catch (const std::exception&) {
        ui::messageBox(
            "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum "
            "destes softwares "
            "estão instalado!",
            ".:: Advertência ::.", ui::MessageKind::Warning, ui::Buttons::OK);
    }
}

}  // namespace C_Print_Form5
