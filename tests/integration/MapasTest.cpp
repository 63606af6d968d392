// The bank-slip field maps: built and freed by the library's start-up and unload, twice.

#include <gtest/gtest.h>

#include "integration/UDeDadosParaJSON.h"

namespace {

using namespace UDeDadosParaJSON;

TEST(Mapas, CountsTypesAndEmptyKeysBuiltAndFreedTwice) {
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        CriaMapas();
        ASSERT_NE(MapaBoleto, nullptr);
        EXPECT_EQ(MapaBoleto->size(), 58u);
        EXPECT_EQ(MapaImpressaoBoleto->size(), 1u);
        EXPECT_EQ(MapaCedente->size(), 11u);
        EXPECT_EQ(MapaConta->size(), 10u);
        EXPECT_EQ(MapaConvenio->size(), 15u);
        const auto& valor = (*MapaBoleto)[22];
        EXPECT_EQ(valor.first, "VALOR");
        EXPECT_EQ(valor.second->NomeColunaAPI(), "TituloValor");
        EXPECT_EQ(valor.second->TipoDoCampoJSON(), TJSONTipoCampo::tpMoney);
        for (std::size_t i = 0; i < MapaBoleto->size(); ++i) {
            const bool semColuna = i + 1 == 26 || (i + 1 >= 29 && i + 1 <= 34) || i + 1 >= 40;
            SCOPED_TRACE(i + 1);
            EXPECT_EQ((*MapaBoleto)[i].first.empty(), semColuna);
            EXPECT_EQ((*MapaBoleto)[i].second->NomeColunaDataSet(), (*MapaBoleto)[i].first);
            if (i != 22) {
                EXPECT_EQ((*MapaBoleto)[i].second->TipoDoCampoJSON(), TJSONTipoCampo::tpString);
            }
        }
        EXPECT_EQ((*MapaBoleto)[57].second->NomeColunaAPI(), "TituloTipoCobranca");
        EXPECT_EQ((*MapaImpressaoBoleto)[0].second->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
        for (const auto& [chave, entrada] : *MapaConvenio) {
            if (chave == "Conta" || chave == "ConvenioDensidaDeRemessa") {
                EXPECT_EQ(entrada->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
            }
            EXPECT_TRUE(entrada->NomeColunaAPI().empty());
        }
        EXPECT_EQ((*MapaConta)[8].first, "ContaValidacaoAtiva");
        EXPECT_EQ((*MapaConta)[8].second->TipoDoCampoJSON(), TJSONTipoCampo::tpBoolean);
        LiberaMapas();
        EXPECT_EQ(MapaBoleto, nullptr);
        EXPECT_EQ(MapaConvenio, nullptr);
    }
    LiberaMapas();  // nothing left to free
}

}  // namespace
