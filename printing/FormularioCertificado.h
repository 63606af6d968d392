#pragma once
// The host's certificate form as the layouts see it: the form class below wraps the
// print::PrintForm the host handed to an entry point and gives its components under their
// names (Q_Relatorio, RDprint1, edit_notas, CheckBox1, edVias, Memo1, ...) and its public values
// as getters and setters. A component is looked up on the form when it is used, so a form that
// lacks one ends the print with an error naming it.
//
// The form also carries the two steps the library runs on it (AvaliaDiversos,
// RemoveQuebraLinha) and the day the print runs (Hoje, the frame's local clock).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/PrintForm.h"

namespace FormularioCertificado {

// A field of the current row of a dataset.
class TField {
  public:
    explicit TField(print::FormValue value) : value_(std::move(value)) {}
    bool IsNull() const { return value_.isNull(); }
    std::string AsString() const;  // numbers with the library's settings, dates "dd/mm/yyyy"
    double AsFloat() const;        // text read as a number, Null as 0
    std::int64_t AsInteger() const;
    double AsDateTime() const;  // days since 1899-12-30; Null as 0

  private:
    print::FormValue value_;
};

class TQuery {
  public:
    TQuery(print::PrintForm& form, const char* name) : form_(form), name_(name) {}
    void Open() { dataset().open(); }
    void Close() { dataset().close(); }
    bool Active() { return dataset().active(); }
    std::string SQL() { return dataset().sql(); }
    void SetSQL(std::string_view sql) { dataset().setSql(sql); }
    void SetParam(std::string_view name, const print::FormValue& value) {
        dataset().setParameter(name, value);
    }
    void First() { dataset().first(); }
    void Next() { dataset().next(); }
    bool Eof() { return dataset().eof(); }
    bool IsEmpty() { return dataset().isEmpty(); }
    int RecordCount() { return dataset().recordCount(); }
    int RecNo() { return dataset().recordNumber(); }
    void MoveTo(int recordNumber) { dataset().moveTo(recordNumber); }
    TField FieldByName(std::string_view name) { return TField(dataset().field(name)); }

  private:
    // Looked up on first use and kept: the host's components live as long as the print call.
    print::FormDataset& dataset() {
        if (dataset_ == nullptr) dataset_ = &form_.dataset(name_);
        return *dataset_;
    }
    print::PrintForm& form_;
    const char* name_;
    print::FormDataset* dataset_ = nullptr;
};

class TRDprint {
  public:
    TRDprint(print::PrintForm& form, const char* name) : form_(form), name_(name) {}
    void Imp(int row, int column, std::string_view text) { printer().Imp(row, column, text); }
    void ImpF(int row, int column, std::string_view text, print::FontSet fonts, int colour = 0) {
        printer().ImpF(row, column, text, fonts, colour);
    }
    void Novapagina() { printer().Novapagina(); }
    print::TextPrinterSettings Settings() { return printer().settings(); }
    void SetSettings(const print::TextPrinterSettings& settings) {
        printer().setSettings(settings);
    }

  private:
    print::FormPrinter& printer() {
        if (printer_ == nullptr) printer_ = &form_.printer(name_);
        return *printer_;
    }
    print::PrintForm& form_;
    const char* name_;
    print::FormPrinter* printer_ = nullptr;
};

class TEdit {
  public:
    TEdit(print::PrintForm& form, const char* name) : form_(form), name_(name) {}
    std::string Text() const { return form_.text(name_); }
    void SetText(std::string_view text) { form_.setText(name_, text); }
    const char* Name() const { return name_; }

  protected:
    print::PrintForm& form_;
    const char* name_;
};

// TNumEdit: Value() reads the text by the control's own rule.
class TNumEdit : public TEdit {
  public:
    using TEdit::TEdit;
    double Value() const;
};

class TMemo : public TEdit {
  public:
    using TEdit::TEdit;
    std::vector<std::string> Lines() const { return form_.lines(name_); }
    void DeleteLine(int index) { form_.deleteLine(name_, index); }
};

class TCheckBox {
  public:
    TCheckBox(print::PrintForm& form, const char* name) : form_(form), name_(name) {}
    bool Checked() const { return form_.checked(name_); }

  private:
    print::PrintForm& form_;
    const char* name_;
};

class TRadioGroup {
  public:
    TRadioGroup(print::PrintForm& form, const char* name) : form_(form), name_(name) {}
    int ItemIndex() const { return form_.itemIndex(name_); }

  private:
    print::PrintForm& form_;
    const char* name_;
};

// Date and time edits; 0 means empty.
class TDateTimeEdit {
  public:
    TDateTimeEdit(print::PrintForm& form, const char* name) : form_(form), name_(name) {}
    double Value() const { return form_.dateTime(name_); }

  private:
    print::PrintForm& form_;
    const char* name_;
};

class TDBGrid {
  public:
    TDBGrid(print::PrintForm& form, const char* name) : form_(form), name_(name) {}
    std::vector<int> SelectedRows() const { return form_.selectedRows(name_); }

  private:
    print::PrintForm& form_;
    const char* name_;
};

class TF_CertificadoInspecao {
  public:
    TF_CertificadoInspecao(print::PrintForm& form, double hoje);

    print::PrintForm& Form() { return form_; }
    // The day of the print (the frame's local clock).
    double Hoje() const { return hoje_; }

    TQuery Q_Relatorio, Q_Empresa, Q_Verifica_Imprime_Dados, Q_SIF, Q_Pedidos;
    TDBGrid DBGrid2;
    TRDprint RDprint1, RDprint2;
    TRadioGroup AdrockRadioGroup1;
    TEdit edit_notas, edit_consignatario, edit_destino, edit_remetente, edit_embarcador, EdtSIF;
    TDateTimeEdit edit_data_emissao;
    TEdit edSerie, edGrau1, edGrau2;
    TNumEdit edVias;
    TDateTimeEdit AdrockDateTimeEdit3;
    TCheckBox CheckBox1, CheckBox2;
    TEdit edtPontoEmbarque, edtMarca, edtEstabelecimentoOrigem, edtRemetente, edtEmbarcador;
    TMemo Memo1;
    TEdit edObsGeral, DBMemo1;

    // Public values.
    int ColunaInicial() const { return static_cast<int>(integer("ColunaInicial")); }
    void SetColunaInicial(int v) {
        form_.setValue("ColunaInicial", print::FormValue::ofInteger(v));
    }
    bool Diversos() const { return integer("Diversos") != 0; }
    void SetDiversos(bool v) { form_.setValue("Diversos", print::FormValue::ofBoolean(v)); }
    bool DiversosAvaliado() const { return integer("DiversosAvaliado") != 0; }
    void SetDiversosAvaliado(bool v) {
        form_.setValue("DiversosAvaliado", print::FormValue::ofBoolean(v));
    }
    std::string Texto(std::string_view name) const;
    void SetTexto(std::string_view name, std::string_view v) {
        form_.setValue(name, print::FormValue::ofText(std::string(v)));
    }
    double Numero(std::string_view name) const;
    void SetNumero(std::string_view name, double v) {
        form_.setValue(name, print::FormValue::ofFloat(v));
    }
    std::int64_t NumeroDocumento() const { return integer("NumeroDocumento"); }
    std::int64_t QuantidadePedidos() const { return integer("QuantidadePedidos"); }
    int OpcaoLayout() const { return static_cast<int>(integer("OpcaoLayout")); }

    // True when the billing method (calculo_faturamento) is "METODO_C". Read from the database
    // once per print: nothing a print runs changes the configuration.
    bool MetodoC();

    // The DIVERSOS decision, after the report query moved past a printed row. Taken at the first
    // call of a print over every row of Q_Relatorio, so that all its pages print the same
    // parties: on when two or more orders are printed and some row differs from the reference
    // pair in both consignee and destination.
    void AvaliaDiversos();
    // The values the host took from its report query before the print, taken again from the
    // query a layout set in Q_Relatorio, whose rows and texts are the ones it prints: the first
    // row's consignee and destination as the reference pair and as the first pair, the sums of
    // PESO and QUANTIDADE as PesoTotal and QuantidadeTotal. Leaves the query on its first row.
    void TomaValoresDoRelatorio();
    // Every carriage return and line feed of the text made a blank.
    static std::string RemoveQuebraLinha(std::string texto);

  private:
    std::int64_t integer(std::string_view name) const;
    // Whether a row of Q_Relatorio differs from the reference pair in both members; the query
    // ends on the row it stood on.
    bool RelatorioTemOutroPar();

    print::PrintForm& form_;
    double hoje_;
    std::optional<bool> metodoC_;
};

}  // namespace FormularioCertificado
