// The listing printed from a list's grid: its columns, alignment, the turn to landscape and the
// columns left out when even a landscape page is too narrow.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/bases/U_Listagem5.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Builder.h"
#include "tests/framework/bases/BasesFixture.h"

namespace {

using U_Listagem5::TF_Listagem5;
using U_Relatorio_Default5::TF_Relatorio_Default5;

// Fixture for the listing tests. The grid is created inside app and reaches the base fixture's
// list through source, so a test only adds columns before calling CriaRelatorio. The grid pointer
// is fresh for each test and is not owned here.
class Listagem5 : public bases::testing::BasesTest {
  protected:
    void SetUp() override {
        BasesTest::SetUp();
        grid = &app.create<ui::DBGrid>("G_Lista");
        grid->setDataSource(&source);
    }

    // Matches a whole printed text, not a part of one: a page holding "Emissão: 10" would not
    // satisfy a search for "Emissão:".
    bool contains(const print::Document& doc, const std::string& text) {
        for (const auto& page : doc.pages) {
            auto texts = page.texts();
            if (std::find(texts.begin(), texts.end(), text) != texts.end()) return true;
        }
        return false;
    }

    data::DataSource source{&list};
    ui::DBGrid* grid = nullptr;
};

TEST_F(Listagem5, ColumnsFitPortraitTurnLandscapeOrAreLeftOut) {
    struct Case {
        const char* id;
        int idWidth, clienteWidth, valorWidth, emissaoWidth;
        print::Orientation orientation;
        std::vector<std::string> printed;
    };
    // The widths add up to 460, 860, 1360 and 1500. The first sum still fits upright and the
    // others force the turn. In listing-3, ID and CLIENTE take 760; VALOR would make it 1160 and
    // is dropped, but EMISSAO brings it to 960 and stays, so a dropped column does not end the
    // search. In listing-4 the remaining 300 would fit upright, yet the page stays landscape.
    const Case cases[] = {
        // clang-format off
      {"listing-1 fits portrait", 60, 200, 100, 100, print::Orientation::Portrait, {"ID", "CLIENTE", "VALOR", "EMISSAO"}},
      {"listing-2 turns landscape", 60, 500, 100, 100, print::Orientation::Landscape, {"ID", "CLIENTE", "VALOR", "EMISSAO"}},
      {"listing-3 drops what never fits", 60, 700, 400, 200, print::Orientation::Landscape, {"ID", "CLIENTE", "EMISSAO"}},
      {"listing-4 first column too wide", 1200, 100, 100, 100, print::Orientation::Landscape, {"CLIENTE", "VALOR", "EMISSAO"}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The grid is shared by all the cases, so the columns of the previous case must go first.
        // The listing, by contrast, is built anew for each case.
        grid->clearColumns();
        grid->addColumn("ID", "Código", c.idWidth);
        grid->addColumn("CLIENTE", "Cliente", c.clienteWidth);
        grid->addColumn("VALOR", "Valor", c.valorWidth);
        grid->addColumn("EMISSAO", "Emissão", c.emissaoWidth);
        TF_Listagem5 listing;
        // The position has to be read before CriaRelatorio, because turning the page moves this
        // footer label and the check below compares against where it started.
        const double footerLeft =
            listing.QuickRep.pageFooter.find(TF_Relatorio_Default5::QRLabel5)->left;
        listing.CriaRelatorio(*grid);
        EXPECT_EQ(listing.QuickRep.orientation, c.orientation);
        EXPECT_EQ(listing.CamposImpressos(), c.printed);
        const double moved =
            listing.QuickRep.pageFooter.find(TF_Relatorio_Default5::QRLabel5)->left - footerLeft;
        // A landscape page shifts the label right by 328 pixels, converted to millimetres; a
        // portrait page leaves it in place. The tolerance only absorbs floating-point rounding.
        EXPECT_NEAR(moved,
                    c.orientation == print::Orientation::Landscape
                        ? 328 / TF_Relatorio_Default5::kPixelsPerMm
                        : 0,
                    1e-9);
        // Every printed column lies inside the band.
        for (const auto& item : listing.QuickRep.detail.items)
            EXPECT_LE(item.left + item.width, listing.QuickRep.bandWidth() + 1e-9) << item.field;
    }
}

// With a DBGrid the alignment follows the field: the ID and VALOR numbers go right and the CLIENTE
// text goes left.
TEST_F(Listagem5, PrintsTheGridRowsWithNumbersAtTheRight) {
    grid->addColumn("ID", "Código", 60);
    grid->addColumn("CLIENTE", "Cliente", 200);
    grid->addColumn("VALOR", "Valor", 100);
    TF_Listagem5 listing;
    listing.CriaRelatorio(*grid);
    listing.setTitulo("Listagem Pedidos");
    const auto& items = listing.QuickRep.detail.items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].alignment, print::Alignment::Right);
    EXPECT_EQ(items[1].alignment, print::Alignment::Left);
    EXPECT_EQ(items[2].alignment, print::Alignment::Right);
    EXPECT_TRUE(listing.QuickRep.columnHeader.items[0].font.bold);

    // Moves the list to a chosen record before printing. All three clients must still appear, so
    // the printout may not depend on where the cursor stands.
    list.locate("ID", data::Variant(2));
    const print::Document doc = listing.Gera();
    ASSERT_EQ(doc.pages.size(), 1u);
    for (const char* text : {"Listagem Pedidos", "Código", "Cliente", "Carla", "Abel", "Bruno",
                             "Emissão:", "Página:", "1"})
        EXPECT_TRUE(contains(doc, text)) << text;
    EXPECT_EQ(listing.QRImage1Tag, 1);  // the logo was looked up once
}

TEST_F(Listagem5, GridPackViewsPrintHiddenColumnsOnlyInThePlainView) {
    // Gives both kinds of view the same three columns, with CLIENTE hidden. The view's name
    // prefixes each column name, giving TVID and BTVID, so the two sets stay distinct.
    auto setUpView = [&](ui::GridTableView& view) {
        view.setDataSource(&source);
        view.createColumn(view.name() + "ID", "ID").setWidth(60);
        ui::GridColumn& cliente = view.createColumn(view.name() + "CLIENTE", "CLIENTE");
        cliente.setWidth(200);
        cliente.setVisible(false);
        view.createColumn(view.name() + "EMISSAO", "EMISSAO").setWidth(100);
    };
    auto& plain = app.create<ui::GridTableView>("TV");
    setUpView(plain);
    TF_Listagem5 plainListing;
    plainListing.CriaRelatorio(plain);
    EXPECT_EQ(plainListing.CamposImpressos(),
              (std::vector<std::string>{"ID", "CLIENTE", "EMISSAO"}));
    // The views right-align text and date-time columns too.
    for (const auto& item : plainListing.QuickRep.detail.items)
        EXPECT_EQ(item.alignment, print::Alignment::Right) << item.field;

    // Same columns as the plain view, but here the hidden CLIENTE must be left out.
    auto& banded = app.create<ui::BandedGridTableView>("BTV");
    setUpView(banded);
    TF_Listagem5 bandedListing;
    bandedListing.CriaRelatorio(banded);
    EXPECT_EQ(bandedListing.CamposImpressos(), (std::vector<std::string>{"ID", "EMISSAO"}));
    // EMISSAO starts exactly where ID ends, so the skipped column leaves no gap.
    EXPECT_EQ(bandedListing.QuickRep.detail.items[1].left,
              bandedListing.QuickRep.detail.items[0].width);
}

// This grid has a column but no data source, so CriaRelatorio must stop before adding fields or
// attaching rows.
TEST_F(Listagem5, AGridWithoutDatasetBuildsNothing) {
    ui::DBGrid& lonely = app.create<ui::DBGrid>("G_Sem");
    lonely.addColumn("ID", "Código", 60);
    TF_Listagem5 listing;
    listing.CriaRelatorio(lonely);
    EXPECT_TRUE(listing.CamposImpressos().empty());
    EXPECT_EQ(listing.QuickRep.rows(), nullptr);
}

}  // namespace
