// The largest state Validate lets through still writes a document the loader takes, and loads
// again as it is: no list of a valid state can grow a save past the cap.

#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "model/save_document.h"
#include "support/largest_state.h"

using namespace Zorvello;

namespace {

const ContentCatalog& ShippedItems() {
    static const ContentCatalog catalog = Zorvello::testing::CatalogFile(PURRO_CATALOG_FILE);
    return catalog;
}

TEST(SaveBounds, TheLargestValidStateWritesUnderTheCapAndLoadsAsItIs) {
    ASSERT_FALSE(ShippedItems().items.empty());
    PurroModel m = Zorvello::testing::LargestValidModel(ShippedItems());
    // Every list was cut to its bound, and each cut named.
    EXPECT_EQ(m.S.rivals.size(), 64u);
    EXPECT_EQ(m.S.helpers.size(), 5u * (2 * PurroModel::LastHouseLevel + 3));
    EXPECT_EQ(m.S.boxes.size(), 500u);
    EXPECT_EQ(m.S.junk.size(), 8000u);
    for (const char* field :
         {"rivals", "helpers", "boxes", "junk", "helpers[].cargo", "album", "outfits"}) {
        bool named = false;
        for (const std::string& r : m.Repairs) named |= r.rfind(std::string(field) + ": ", 0) == 0;
        EXPECT_TRUE(named) << field;
    }
    const std::string doc = SaveDocument(m.S);
    RecordProperty("bytes", static_cast<int>(doc.size()));
    // A float whose shortest text would not read back through a double is written in its double
    // form instead, up to nine characters longer: the cap holds that for every float as well.
    const std::size_t floats = 3 + 4 * m.S.helpers.size() + 6 * m.S.boxes.size() +
                               2 * m.S.junk.size() + 4 * m.S.rivals.size();
    EXPECT_LT(doc.size() + 9 * floats, MaxSaveDocumentBytes);
    ParsedSave back = ParseSaveDocument(doc);
    ASSERT_TRUE(back.state) << back.error;
    EXPECT_TRUE(back.repairs.empty()) << back.repairs.front();
    PurroModel again(ShippedItems(), std::move(back.state));
    EXPECT_TRUE(again.Repairs.empty()) << again.Repairs.front();
    EXPECT_EQ(SaveDocument(again.S), doc);
}

}  // namespace
