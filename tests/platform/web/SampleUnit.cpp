#include "SampleUnit.h"

namespace web::soap::testing {

namespace {

TypeRef simple(ValueKind k) {
    return TypeRef{k, {}, nullptr};
}
TypeRef named(ValueKind k, const char* name) {
    return TypeRef{k, name, nullptr};
}

ClassDesc& addClass(UnitDesc& u, const char* name, const char* xml, const char* ns,
                    const char* base = "") {
    auto c = std::make_unique<ClassDesc>();
    c->name = name;
    c->xmlName = xml;
    c->ns = ns;
    c->base = base;
    u.classes.push_back(std::move(c));
    return *u.classes.back();
}

void reg(UnitDesc& u, RegistrationKind kind, const char* type, const char* prop = "",
         const char* item = "") {
    Registration r;
    r.kind = kind;
    r.typeName = type;
    r.propName = prop;
    r.itemName = item;
    u.registrations.push_back(std::move(r));
}

ParamDesc param(const char* name, TypeRef type, bool registered, const char* ns = "",
                const char* item = "", ElementFlags flags = kRequired,
                ParamDirection dir = ParamDirection::In) {
    ParamDesc p;
    p.name = name;
    p.type = std::move(type);
    p.registered = registered;
    p.ns = ns;
    p.itemName = item;
    p.flags = flags;
    p.direction = dir;
    return p;
}

}  // namespace

std::unique_ptr<UnitDesc> makeSampleUnit(const char* unitName) {
    auto u = std::make_unique<UnitDesc>();
    u->name = unitName;

    auto pagamento = std::make_unique<EnumDesc>();
    pagamento->name = "TipoPagamento";
    pagamento->ns = kTypesNs;
    pagamento->values = {"Pago", "A_Pagar", "Outros", "Poupança"};
    u->enums.push_back(std::move(pagamento));

    auto arrItem = std::make_unique<ArrayDesc>();
    arrItem->name = "ArrayOfItem";
    arrItem->ns = kTypesNs;
    arrItem->item = named(ValueKind::Class, "Item2");
    u->arrays.push_back(std::move(arrItem));
    auto arrString = std::make_unique<ArrayDesc>();
    arrString->name = "ArrayOfstring";
    arrString->ns = kArraysNs;
    arrString->item = simple(ValueKind::String);
    u->arrays.push_back(std::move(arrString));
    auto stream = std::make_unique<ArrayDesc>();
    stream->name = "StreamBody";
    stream->ns = kTypesNs;
    stream->item = simple(ValueKind::UnsignedByte);
    u->arrays.push_back(std::move(stream));
    auto arrNo = std::make_unique<ArrayDesc>();
    arrNo->name = "ArrayOfNo";
    arrNo->ns = kTypesNs;
    arrNo->item = named(ValueKind::Class, "No2");
    u->arrays.push_back(std::move(arrNo));

    ClassDesc& item = addClass(*u, "Item2", "Item", kTypesNs);
    item.props = {
        // clang-format off
      {"Codigo", simple(ValueKind::Int), kOptional},
      {"Descricao", simple(ValueKind::String), kOptional | kNillable},
      {"Quantidade", simple(ValueKind::Double), kOptional},
      {"Valor", simple(ValueKind::Decimal), kOptional | kNillable},
        // clang-format on
    };
    addClass(*u, "Item", "", kTypesNs, "Item2");

    ClassDesc& pedido = addClass(*u, "Pedido2", "Pedido", kTypesNs);
    pedido.props = {
        // clang-format off
      {"Numero", simple(ValueKind::String), kRequired},
      {"Sequencia", simple(ValueKind::Int), kRequired},
      {"Anexo", named(ValueKind::Array, "StreamBody"), kOptional | kNillable},
      {"Ativo", simple(ValueKind::Boolean), kOptional},
      {"Codigos", named(ValueKind::Array, "ArrayOfstring"), kOptional | kNillable},
      {"DataCriacao", simple(ValueKind::DateTime), kOptional | kNillable},
      {"Grande", simple(ValueKind::Long), kOptional},
      {"Itens", named(ValueKind::Array, "ArrayOfItem"), kOptional | kNillable},
      {"Livre", simple(ValueKind::AnyType), kOptional | kNillable},
      {"Pagamento", named(ValueKind::Enum, "TipoPagamento"), kOptional},
      {"Principal", named(ValueKind::Class, "Item2"), kOptional | kNillable},
      {"Tags", named(ValueKind::Array, "ArrayOfstring"), kOptional | kUnbounded | kNillable | kUnqualified},
      {"Total", simple(ValueKind::Decimal), kOptional | kNillable},
      {"Xml", simple(ValueKind::XmlDocument), kXmlDocument},
        // clang-format on
    };
    addClass(*u, "Pedido", "", kTypesNs, "Pedido2");

    ClassDesc& outro = addClass(*u, "Pedido3", "Pedido", kOtherNs);
    outro.props = {{"Chave", simple(ValueKind::String), kOptional}};

    ClassDesc& no = addClass(*u, "No2", "No", kTypesNs);
    no.props = {
        // clang-format off
      {"Filho", named(ValueKind::Class, "No2"), kOptional | kNillable},
      {"Filhos", named(ValueKind::Array, "ArrayOfNo"), kOptional | kNillable},
      {"Nome", simple(ValueKind::String), kOptional | kNillable},
        // clang-format on
    };

    ClassDesc& ret = addClass(*u, "RetornoOfPedido2", "RetornoOfPedido", kEnvelopeNs);
    ret.props = {
        // clang-format off
      {"CodigoMensagem", simple(ValueKind::Int), kOptional},
      {"DataRetorno", simple(ValueKind::String), kOptional | kNillable},
      {"Mensagem", simple(ValueKind::String), kOptional | kNillable},
      {"Objeto", named(ValueKind::Class, "Pedido2"), kOptional | kNillable},
      {"Status", simple(ValueKind::Boolean), kOptional},
        // clang-format on
    };
    addClass(*u, "RetornoOfPedido", "", kEnvelopeNs, "RetornoOfPedido2");

    // Registration order: the property item name of Pedido2 is given once before its class
    // (ignored) and once after it.
    reg(*u, RegistrationKind::XSInfo, "TipoPagamento");
    reg(*u, RegistrationKind::XSInfo, "ArrayOfItem");
    reg(*u, RegistrationKind::XSInfo, "ArrayOfstring");
    reg(*u, RegistrationKind::XSInfo, "StreamBody");
    reg(*u, RegistrationKind::XSInfo, "ArrayOfNo");
    reg(*u, RegistrationKind::XSClass, "Item2");
    reg(*u, RegistrationKind::XSClass, "Item");
    reg(*u, RegistrationKind::ExternalPropName, "Pedido2", "Codigos", "ignorado");
    reg(*u, RegistrationKind::XSClass, "Pedido2");
    reg(*u, RegistrationKind::ExternalPropName, "Pedido2", "Codigos", "string");
    reg(*u, RegistrationKind::ExternalPropName, "Pedido2", "Itens", "Item");
    reg(*u, RegistrationKind::XSClass, "Pedido");
    reg(*u, RegistrationKind::XSClass, "Pedido3");
    reg(*u, RegistrationKind::XSClass, "No2");
    reg(*u, RegistrationKind::ExternalPropName, "No2", "Filhos", "No");
    reg(*u, RegistrationKind::XSClass, "RetornoOfPedido2");
    reg(*u, RegistrationKind::XSClass, "RetornoOfPedido");

    InterfaceDesc doc;
    doc.name = "ITeste";
    doc.guid = kDocGuid;
    doc.ns = kServiceNs;
    doc.encoding = "utf-8";
    doc.defaultSoapAction = std::string(kServiceNs) + "ITeste/%operationName%";
    doc.options = kIoDocument;
    MethodDesc enviar;
    enviar.name = "Enviar";
    enviar.hasMethodInfo = true;
    enviar.returnFlags = kOptional | kNillable;
    enviar.params = {
        param("pedido", named(ValueKind::Class, "Pedido2"), true, kTypesNs, "", kNillable),
        param("codigos", named(ValueKind::Array, "ArrayOfstring"), true, kArraysNs, "string",
              kNillable),
        param("limite", simple(ValueKind::Int), false),
        param("valor", simple(ValueKind::Decimal), false),
    };
    enviar.result = param("EnviarResult", named(ValueKind::Class, "RetornoOfPedido2"), true,
                          kEnvelopeNs, "", kNillable);
    MethodDesc consultar;
    consultar.name = "Consultar";
    consultar.hasMethodInfo = true;
    consultar.returnFlags = kOptional | kNillable;
    consultar.params = {param("numero", simple(ValueKind::String), true, "", "", kNillable)};
    consultar.result = param("ConsultarResult", named(ValueKind::Class, "RetornoOfPedido2"), true,
                             kEnvelopeNs, "", kNillable);
    MethodDesc arvore;
    arvore.name = "Arvore";
    arvore.params = {};
    arvore.result = param("", named(ValueKind::Class, "No2"), false);
    doc.methods = {std::move(enviar), std::move(consultar), std::move(arvore)};
    u->interfaces.push_back(std::move(doc));

    InterfaceDesc rpc;
    rpc.name = "IRpc";
    rpc.guid = kRpcGuid;
    rpc.ns = kRpcNs;
    rpc.encoding = "ISO-8859-1";
    rpc.defaultSoapAction = std::string(kRpcNs) + "#%operationName%";
    MethodDesc eco;
    eco.name = "Eco";
    eco.params = {
        param("texto", simple(ValueKind::String), false),
        param("contador", simple(ValueKind::Int), false, "", "", kRequired, ParamDirection::InOut),
        param("total", simple(ValueKind::Decimal), false, "", "", kRequired, ParamDirection::Out),
    };
    eco.result = param("", simple(ValueKind::String), false);
    rpc.methods = {std::move(eco)};
    u->interfaces.push_back(std::move(rpc));

    u->link();
    return u;
}

}  // namespace web::soap::testing
