#pragma once
// What the composed certificates and guides do to the host's form before they print: the
// report queries they set in Q_Relatorio (and leave there for the form's next print), the
// rebuild of key 0 from the orders selected in DBGrid2, and the Yorvane sender rule.

#include <string>

#include "printing/FormularioCertificado.h"

namespace ConsultasCertificado {

using FormularioCertificado::TF_CertificadoInspecao;

// Each sets its query in the form's Q_Relatorio, opens it and takes the form's reference pair,
// first pair and totals from its rows (TomaValoresDoRelatorio): the DIVERSOS decision compares
// the texts the layout prints, not the host's.
//
// The composition report query: one row per product over the selected orders' issued invoices,
// NOTAS "N" or "N a M", "DIVERSOS" where the customers differ.
void SubstituiSQLRelatorio(TF_CertificadoInspecao& f);
// One row per invoice and product (NOTAS the invoice's number, SIF the product's).
void AbreConsultaTrisdelNorte(TF_CertificadoInspecao& f);
// The same with the order's OBSERVACAO_CERTIFICADO and QTDE_ITEM_NOTA, the invoice's rows.
void AbreConsultaKolvane(TF_CertificadoInspecao& f);

// Key 0 of the key table becomes the SEQUENCIAL_PEDIDO of every order selected in DBGrid2;
// Q_Pedidos ends on the row it stood on.
void RecriaSelecao(TF_CertificadoInspecao& f);

struct Remetentes {
    std::string remetente;
    std::string embarcador;
};

// The sender and shipper of the report's first row: for the sender "YORVANE" (exactly),
// company 3's legal name (empty without it) and "FRIGORIFICO TRISDEL LTDA"; otherwise
// REMETENTE and EMBARCADOR, with `comEdicoes` each replaced by its override edit when that
// holds more than blanks.
Remetentes RegraYorvane(TF_CertificadoInspecao& f, bool comEdicoes);

}  // namespace ConsultasCertificado
