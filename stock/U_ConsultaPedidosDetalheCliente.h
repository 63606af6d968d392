#pragma once
// TF_ConsultaPedidosDetalheCliente: the customer's contact, address and phones, shown by the
// stock query for the customer of an order ("Detalhes do Cliente"). The caller binds
// codigo_cliente, opens Q_Cliente, shows the form modally and releases it.

#include "framework/C_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DataControls.h"

namespace U_ConsultaPedidosDetalheCliente {

inline constexpr ui::ClassInfo kClasse{"TF_ConsultaPedidosDetalheCliente", &C_Form5::kClasse};

class TF_ConsultaPedidosDetalheCliente : public C_Form5::TF_Single_Form5 {
  public:
    TF_ConsultaPedidosDetalheCliente();
    ~TF_ConsultaPedidosDetalheCliente() override;
    const ui::ClassInfo& classInfo() const override { return kClasse; }

    data::Query Q_Cliente;
    data::DataSource DS_Cliente{&Q_Cliente};
};

extern TF_ConsultaPedidosDetalheCliente* F_ConsultaPedidosDetalheCliente;

}  // namespace U_ConsultaPedidosDetalheCliente
