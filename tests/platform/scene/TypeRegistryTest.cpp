// EnumName: enumeration members named from the registry, the one source of member names.
#include "platform/scene/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

enum class Flavour : int { Plain = 0, Sour_Lemon = 3, Bitter = -2 };
SILK_ENUM(Flavour, {{"Plain", 0}, {"Sour_Lemon", 3}, {"Bitter", -2}});

enum class Unlisted : int { A = 1 };

TEST(EnumName, NamesRegisteredMembersAndFallsBackToTheNumber) {
    EXPECT_EQ(engine::EnumName(Flavour::Plain), "Plain");
    EXPECT_EQ(engine::EnumName(Flavour::Sour_Lemon), "Sour_Lemon");
    EXPECT_EQ(engine::EnumName(Flavour::Bitter), "Bitter");
    EXPECT_EQ(engine::EnumName(static_cast<Flavour>(7)), "7") << "a value no member has";
    EXPECT_EQ(engine::EnumName(Unlisted::A), "1") << "an enumeration never registered";
}

}  // namespace
