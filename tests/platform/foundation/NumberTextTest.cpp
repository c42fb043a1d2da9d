// NumberText: whole strings only, correctly rounded, and blind to the C locale's decimal point.
#include "platform/foundation/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "support/TempDir.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

struct RealCase {
    std::string_view text;
    double value;
};

TEST(NumberText, ReadsPlainDecimals) {
    const RealCase cases[] = {
        {"2", 2.0},
        {"-0.5", -0.5},
        {".25", 0.25},
        {"3.", 3.0},
        {"007", 7.0},
        {"1e-3", 1e-3},
        {"6.02E+23", 6.02e23},
        {"2.5e2", 250.0},
        {"0.1", 0.1},
        {"123456789.125", 123456789.125},
        // Below the smallest subnormal: the nearest value is zero, not an error.
        {"1e-400", 0.0},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    };
    for (const RealCase& c : cases) {
        const std::optional<double> read = NumberText::ParseDouble(c.text);
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(*read, c.value) << c.text;
    }
    const std::optional<double> negativeZero = NumberText::ParseDouble("-0");
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_TRUE(std::signbit(*negativeZero));
}

TEST(NumberText, FloatsRoundOnceToTheNearestFloat) {
    const struct {
        std::string_view text;
        float value;
    } cases[] = {
        {"0.1", 0.1f},
        {"-2.75", -2.75f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1e-50", 0.0f},
        // Just above the midpoint between 1 and the next float. Read as a double first, it lands
        // exactly on the midpoint and then rounds down to 1 (to even); read directly, it rounds up.
        {"1.0000000596046448", std::nextafter(1.0f, 2.0f)},
    };
    for (const auto& c : cases) {
        const std::optional<float> read = NumberText::ParseFloat(c.text);
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(*read, c.value) << c.text;
    }
}

TEST(NumberText, RefusesJunkTrailingCharactersAndOverflow) {
    const std::string_view refused[] = {
        "",
        "-",
        ".",
        "-.",
        "e5",
        "1e",
        "1e+",
        "1e-",
        "+1",
        " 1",
        "1 ",
        "1\n",
        "1,5",
        "1..2",
        "1.2.3",
        "12abc",
        "1e5x",
        "0x10",
        "0x1p3",
        "inf",
        "-inf",
        "infinity",
        "nan",
        "NAN",
        "--1",
        "1e400",
        "-1e400",
        "5\0"sv,
        "5\0"
        "5"sv,
    };
    for (std::string_view text : refused) {
        EXPECT_FALSE(NumberText::ParseDouble(text).has_value()) << '"' << text << '"';
        EXPECT_FALSE(NumberText::ParseFloat(text).has_value()) << '"' << text << '"';
    }
    // Fits a double, not a float.
    EXPECT_TRUE(NumberText::ParseDouble("3.5e38").has_value());
    EXPECT_FALSE(NumberText::ParseFloat("3.5e38").has_value());
    EXPECT_FALSE(NumberText::ParseFloat("-3.5e38").has_value());
}

TEST(NumberText, ReadsWholeInts) {
    const struct {
        std::string_view text;
        std::optional<int> value;
    } cases[] = {
        {"42", 42},
        {"-7", -7},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x1", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::ParseInt(c.text), c.value) << '"' << c.text << '"';
    }
}

// Puts the C library's numbers into a decimal-comma locale for one test, and back afterwards.
// Uses an installed locale, or compiles de_DE into a temporary folder when the system has the
// locale sources but not the compiled locale (a bare container usually has only "C").
class DecimalCommaLocale {
public:
    DecimalCommaLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "es_ES.UTF-8",
                                 "it_IT.UTF-8", "nl_NL.UTF-8", "de_DE", "fr_FR"}) {
            if (Use(name)) return;
        }
        if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) return;
        compiled_ = std::make_unique<testsupport::TempDir>("silkstrike-locale");
        const std::string command = "localedef -i de_DE -f UTF-8 '" +
                                    (*compiled_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        setenv("LOCPATH", compiled_->Path().c_str(), 1);
        Use("de_DE.UTF-8");
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_NUMERIC, previous_.c_str());
        if (compiled_) unsetenv("LOCPATH");
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return active_; }

private:
    bool Use(const char* name) {
        if (!std::setlocale(LC_NUMERIC, name)) return false;
        active_ = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
        if (!active_) std::setlocale(LC_NUMERIC, previous_.c_str());
        return active_;
    }

    std::string previous_;
    std::unique_ptr<testsupport::TempDir> compiled_;
    bool active_ = false;
};

TEST(NumberText, DecimalCommaLocaleChangesNothing) {
    DecimalCommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no decimal-comma locale installed or buildable";
    // The locale really is in force: the plain C conversion now stops at the '.'.
    ASSERT_EQ(std::strtod("0.5", nullptr), 0.0);

    EXPECT_EQ(NumberText::ParseDouble("0.5"), 0.5);
    EXPECT_EQ(NumberText::ParseDouble("-1.25e2"), -125.0);
    EXPECT_EQ(NumberText::ParseFloat("2.25"), 2.25f);
    EXPECT_EQ(NumberText::ParseFloat("1.0000000596046448"), std::nextafter(1.0f, 2.0f));
    EXPECT_FALSE(NumberText::ParseDouble("0,5").has_value());
    EXPECT_FALSE(NumberText::ParseFloat("0,5").has_value());
    EXPECT_EQ(NumberText::ParseInt("1234"), 1234);
}

}  // namespace
}  // namespace engine
