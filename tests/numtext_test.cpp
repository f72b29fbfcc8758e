/*
 * Pins down, by tables of input and expected result, how numbers are read from text and written
 * back, along with the neighbouring helpers for fixed-width text, UTF-8 slicing and error
 * messages. The decimal separator is an argument of the floating point calls, so no test sets up
 * or restores shared state and the order of the tests does not matter. Reading is checked both as
 * a call that reports failure by its result and as one that throws ConvertError, and the two must
 * agree. Loops put the input into the failure message, since one assertion serves a whole table.
 */
#include "core/NumText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Errors.h"

namespace veltra {
namespace {

// The expected value is an Extended literal and is compared exactly, with no tolerance, so a
// reader that went through double would fail on texts such as "0,1".
struct FloatCase {
    std::string text;
    char sep;
    Extended value;
};

// Blanks may surround the number, and digits may be absent on either side of the separator or on
// both. An exponent mark without digits adds nothing: "1E-" reads as 1.
TEST(NumTextStrToFloat, ReadsValidTexts) {
    const std::vector<FloatCase> cases = {
        {"12,5", ',', 12.5L},
        {"  12,5  ", ',', 12.5L},
        {"12.5", '.', 12.5L},
        {"  12.5  ", '.', 12.5L},
        {",", ',', 0.0L},
        {"+,", ',', 0.0L},
        {".", '.', 0.0L},
        {"5,", ',', 5.0L},
        {",5", ',', 0.5L},
        {".5", '.', 0.5L},
        {"-,5", ',', -0.5L},
        {"+7", ',', 7.0L},
        {"1e3", ',', 1000.0L},
        {"1E3", ',', 1000.0L},
        {"1E+3", ',', 1000.0L},
        {"2E-3", ',', 0.002L},
        {"2e-3", '.', 0.002L},
        {"1E", ',', 1.0L},
        {"1E-", ',', 1.0L},
        {",E3", ',', 0.0L},  // a lone separator counts as a number
        {"1,5E2", ',', 150.0L},
        {"1.5e2 ", '.', 150.0L},
        {"0000123,4500", ',', 123.45L},
        {"1E0000000000003", ',', 1000.0L},  // leading zeros keep the exponent low
        {"1E499", ',', 1e499L},
        {"1E500", ',', 1e500L},  // beyond double, still an extended value
        {"1E4000", ',', 1e4000L},
        {"1E-4999", ',', 0.0L},  // underflow gives zero, not an error
        {"0E4999", ',', 0.0L},
        {"0,1", ',', 0.1L},  // correctly rounded to extended
        {"3,14159265358979323846264338327950288", ',', 3.14159265358979323846264338327950288L},
        {"0,000000000000000000000000000000123456789", ',', 1.23456789e-31L},
        {"123456789012345678901234567890", ',', 123456789012345678901234567890.0L},
        {"1,18973149535723176502E4932", ',', 1.18973149535723176502e4932L},  // largest extended
    };
    for (const auto &c : cases) {
        // No case expects -999, so a call that returns true without storing a result is caught.
        Extended v = -999;
        EXPECT_TRUE(TryStrToFloat(c.text, c.sep, v)) << "'" << c.text << "'";
        EXPECT_EQ(v, c.value) << "'" << c.text << "' sep " << c.sep;
        EXPECT_EQ(StrToFloat(c.text, c.sep), c.value) << "'" << c.text << "'";
    }
}

// Zero and minus zero compare equal, so EXPECT_EQ could not tell them apart; the sign bit has to
// be looked at directly.
TEST(NumTextStrToFloat, KeepsSignOfZero) {
    EXPECT_TRUE(std::signbit(StrToFloat("-0", ',')));
    EXPECT_TRUE(std::signbit(StrToFloat("-,", ',')));
    EXPECT_FALSE(std::signbit(StrToFloat("0", ',')));
}

// Two rules meet in the large exponents. Digits are taken until the exponent reaches 500, so
// "1E4999" is read whole (499 still lets the 9 in) and fails by overflow, while "1E5000" fails on
// its unread last zero. The text with a zero byte is built with an explicit length; as a plain
// literal it would end at the "1" and be valid.
TEST(NumTextStrToFloat, RejectsInvalidTexts) {
    const std::vector<std::pair<std::string, char>> cases = {
        {"", ','},
        {" ", ','},
        {"+", ','},
        {"-", ','},
        {"12,5x", ','},
        {"1 000", ','},
        {"1,2,3", ','},
        {"12.5", ','},  // only the current separator is accepted
        {"12,5", '.'},
        {"1.2.3", '.'},
        {"E3", ','},
        {"e3", '.'},
        {"\t1", ','},  // a tab is not a blank
        {"1\t", ','},
        {"- 5", ','},
        {"+-5", ','},
        {"1E3,5", ','},
        {"1E+-3", ','},
        {"1E5000", ','},  // the exponent stops at 500, the last digit is left over
        {"1E4999", ','},  // overflows extended
        {"1,2E4932", ','},
        {"-1E4999", ','},
        {std::string("1\0", 2), ','},
        {"inf", ','},
        {"nan", ','},
        {"0x10", ','},
    };
    for (const auto &[text, sep] : cases) {
        // A failed read must leave the caller's variable as it was, so a default set beforehand
        // survives.
        Extended v = 42;
        EXPECT_FALSE(TryStrToFloat(text, sep, v)) << "'" << text << "' sep " << sep;
        EXPECT_EQ(v, 42) << "'" << text << "'";
        EXPECT_THROW(StrToFloat(text, sep), ConvertError) << "'" << text << "'";
    }
}

TEST(NumTextStrToFloat, ErrorMessageQuotesWholeText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "'' is not a valid floating point value"},
        {"  12.5 ", "'  12.5 ' is not a valid floating point value"},
        {"абв", "'абв' is not a valid floating point value"},
    };
    for (const auto &[text, message] : cases) {
        // EXPECT_THROW would check only the type of the error; catching it here lets the wording
        // be compared. The message quotes the text untrimmed, with its outer blanks.
        try {
            StrToFloat(text, ',');
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConvertError &e) {
            EXPECT_EQ(e.message(), message);
        }
    }
}

TEST(NumTextStrToFloat, LongDigitStrings) {
    // A mantissa far longer than any buffer of fixed size.
    std::string many = "1" + std::string(4000, '0');
    // The digits alone carry the size here: a 1 with 4000 zeros is 1e4000 and fits, a thousand
    // zeros more make 1e5000, above the largest extended of about 1.19e4932. With "E-4000" the two
    // scales cancel to exactly 1, so range may be judged only after digits and exponent are
    // combined.
    Extended v = 0;
    EXPECT_FALSE(TryStrToFloat(many + std::string(1000, '0'), ',', v));
    ASSERT_TRUE(TryStrToFloat(many, ',', v));
    EXPECT_EQ(v, 1e4000L);
    ASSERT_TRUE(TryStrToFloat("0," + std::string(3000, '0') + "1", ',', v));
    EXPECT_EQ(v, 1e-3001L);
    ASSERT_TRUE(TryStrToFloat(many + "E-4000", ',', v));
    EXPECT_EQ(v, 1.0L);
}

// Literals without the L suffix are doubles widened to Extended and carry the double's rounding
// error; the table holds both kinds because fifteen digits must hide the difference.
struct ToStrCase {
    Extended value;
    std::string comma;  // with ',' as separator; '.' gives the same text with '.'
};

// Fixed notation holds from 0,0001 up to fifteen digits before the separator; outside that,
// 0.00009 gives "9E-5" and 1e15 gives "1E15". Trailing zeros are dropped after rounding:
// 1.41421356237309505 rounds to 1,41421356237310 and is written "1,4142135623731". Minus zero
// loses its sign here, although the reader keeps it.
TEST(NumTextFloatToStr, GeneralFormat15Digits) {
    // Named doubles make sure the values are rounded to double before widening. The sum of tenth
    // and fifth is slightly above 0.3, by an error in the seventeenth digit, and must still print
    // as "0,3".
    const double third = 1.0 / 3, twoThirds = 2.0 / 3, tenth = 0.1, fifth = 0.2;
    const std::vector<ToStrCase> cases = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {123.5L, "123,5"},
        {0.5L, "0,5"},
        {-0.5L, "-0,5"},
        {1.0L, "1"},
        {-7850.0L, "-7850"},
        {0.0001, "0,0001"},
        {0.0001L, "0,0001"},
        {0.00001, "1E-5"},
        {0.00009, "9E-5"},
        {-0.000012345, "-1,2345E-5"},
        {0.000123, "0,000123"},
        {1.0 / 3, "0,333333333333333"},
        {Extended(third), "0,333333333333333"},
        {1.0L / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {Extended(twoThirds), "0,666666666666667"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1e15 + 10, "1,00000000000001E15"},
        {Extended(tenth + fifth), "0,3"},
        {1e16, "1E16"},
        {123456789012345678.0L, "1,23456789012346E17"},
        {1e100, "1E100"},
        {1.5e-100, "1,5E-100"},
        {1e400L, "1E400"},
        {-1e-400L, "-1E-400"},
        {1.18973149535723176502e4932L, "1,18973149535723E4932"},
        {3.6451995318824746025e-4951L, "3,64519953188247E-4951"},  // least subnormal extended
        {4.9406564584124654e-324, "4,94065645841247E-324"},
        {100000.0L, "100000"},
        {120.0L, "120"},
        // carries out of the fifteenth digit
        {9.9999999999999951L, "10"},
        {999999999999999.5L, "1E15"},
        {0.99999999999999995L, "1"},
        {0.000099999999999999995L, "0,0001"},
        // half up at the sixteenth of 18 digits: ...4549999 -> ...455 -> ...46
        {0.1234567890123454999L, "0,123456789012346"},
        {0.1234567890123454900L, "0,123456789012345"},
        {1.4142135623730950488L, "1,4142135623731"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FloatToStr(c.value, ','), c.comma) << static_cast<double>(c.value);
        // There is no digit grouping, so a comma in the expected text can only be the decimal
        // separator and replacing it gives the text for '.'.
        std::string dot = c.comma;
        for (char &ch : dot)
            if (ch == ',') ch = '.';
        EXPECT_EQ(FloatToStr(c.value, '.'), dot) << static_cast<double>(c.value);
    }
}

TEST(NumTextFloatToStr, NeverWritesPlusOrLeadingExponentZeros) {
    // The range runs from subnormal values to just under the largest extended. Steps of 7 pass
    // through exponents of one to four digits and also through -1, 6 and 13, which come out in
    // fixed notation without an E.
    for (int e = -4950; e <= 4930; e += 7) {
        const std::string t = FloatToStr(std::pow(10.0L, static_cast<Extended>(e)) * 1.25L, ',');
        EXPECT_EQ(t.find('+'), std::string::npos) << t;
        const size_t pos = t.find('E');
        if (pos != std::string::npos) {
            // Steps over the E and, if present, the minus; the comparison adds 1 or 0. In
            // "1,25E-8" the E is at 4, so d is 6 and points at the 8.
            size_t d = pos + 1 + (t[pos + 1] == '-');
            EXPECT_NE(t[d], '0') << t;
        }
    }
}

// The separator plays no part in these words. They are output only in the sense that the reader
// refuses "inf" and "nan".
TEST(NumTextFloatToStr, NonFiniteValues) {
    EXPECT_EQ(FloatToStr(INFINITY, ','), "INF");
    EXPECT_EQ(FloatToStr(-INFINITY, ','), "-INF");
    EXPECT_EQ(FloatToStr(NAN, ','), "NAN");
}

// Only texts already in the writer's own form can survive the trip: at most fifteen significant
// digits, no spare zeros, and an exponent just where the writer would use one. "1E3" would come
// back as "1000".
TEST(NumTextFloatToStr, RoundTripsThroughStrToFloat) {
    const char *texts[] = {"0,1",   "123,456",           "-98765,4321",    "1,5E-20",
                           "7E300", "0,333333333333333", "123456789012345"};
    for (const char *t : texts) EXPECT_EQ(FloatToStr(StrToFloat(t, ','), ','), t);
}

// The sign stands before the hexadecimal prefix, which may be $, x or 0x in either case. The
// magnitude 2147483648 is accepted only with a minus, in decimal and in hexadecimal alike, and
// leading zeros do not count towards overflow.
TEST(NumTextStrToInt, ValidForms) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"   7", 7},
        {"007", 7},
        {"$1F", 31},
        {"$ff", 255},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"0X1a", 26},
        {"-$10", -16},
        {"-0x10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", INT32_MIN},
        {"000000000000000000012", 12},
    };
    for (const auto &[text, value] : cases) EXPECT_EQ(StrToInt(text), value) << "'" << text << "'";
}

// Trailing blanks are refused here, unlike in StrToFloat, while leading ones are allowed.
// Hexadecimal is a magnitude and not a bit pattern: "$FFFFFFFF" is out of range, not -1.
TEST(NumTextStrToInt, InvalidForms) {
    const char *cases[] = {
        "",    " ",   "+",          "-",           "7 ",        "1 0",       "1,5",
        "1.5", "1E3", "$",          "0x",          "x",         "$G",        "12a",
        "\t5", "- 5", "2147483648", "-2147483649", "$80000000", "$FFFFFFFF", "99999999999999999999",
        "0x-5"};
    for (const char *text : cases) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConvertError &e) {
            EXPECT_EQ(e.message(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(NumTextIntToStr, Values) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(7850), "7850");
    EXPECT_EQ(IntToStr(-15), "-15");
    EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
    // The smallest value has no positive counterpart in 32 bits, so code that negates first and
    // then writes digits would break on it.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

// A switch of the separator rewrites a text only when it is a number under
// the old separator; anything else stays exactly as typed.
TEST(NumTextChangeSeparator, RewritesOnlyNumbersOfTheOldSeparator) {
    struct Case {
        const char *text, *want;
    };
    // What counts as a number follows the reader's rules, so a lone "," is rewritten too. Only the
    // separator changes: blanks, the small e and a trailing separator stay, as in "-0," to "-0.".
    const Case cases[] = {
        {"1,5", "1.5"},
        {"  12,5  ", "  12.5  "},
        {"9,81e3", "9.81e3"},
        {",", "."},
        {"-0,", "-0."},
        {"100", "100"},
        {"", ""},
        {"12,5x", "12,5x"},
        {"1,2,3", "1,2,3"},
        {"1.5", "1.5"},
        {"ШЛ-1,3", "ШЛ-1,3"},
        {"1 000,5", "1 000,5"},
        {"57х3,5", "57х3,5"},
    };
    for (const Case &c : cases) EXPECT_EQ(ChangeSeparator(c.text, ',', '.'), c.want) << c.text;
    EXPECT_EQ(ChangeSeparator("2.25", '.', ','), "2,25");
    // The text is already in the new form and is no number under '.', so repeating a switch does
    // no harm.
    EXPECT_EQ(ChangeSeparator("2,25", '.', ','), "2,25");
}

// The precision cuts the text first, then the width pads it: "%6.5s" turns "3,55124" into "3,551"
// and adds one blank in front. The cut knows nothing of numbers; it does not round and may drop an
// exponent, so "1,2345E-5" becomes " 1,234". A width smaller than the text has no effect, and a
// minus moves the padding to the right.
TEST(NumTextFormat, TruncatingPatterns) {
    struct Case {
        const char *pattern, *text, *result;
    };
    const Case cases[] = {
        {"%6.5s", "3,55124", " 3,551"},
        {"%6.5s", "7850", "  7850"},
        {"%8.7s", "3,55124", " 3,55124"},
        {"%8.7s", "7850", "    7850"},
        {"%9.8s", "3,55124", "  3,55124"},
        {"%9.8s", "7850", "     7850"},
        {"%2.9s", "3,55124", "3,55124"},
        {"%2.9s", "7850", "7850"},
        {"%-.9s", "3,55124", "3,55124"},
        {"%-.9s", "7850", "7850"},
        {"%0.1s", "3,55124", "3"},
        {"%0.1s", "7850", "7"},
        {"%6.5s", "123,45678", " 123,4"},
        {"%6.5s", "1,2345E-5", " 1,234"},
        {"%6.5s", "0", "     0"},
        {"%6.5s", "-0,000123", " -0,00"},
        {"%6.5s", "", "      "},
        {"%-.9s", "1,23456789012346E17", "1,2345678"},
        {"%6s", "ab", "    ab"},
        {"%-6s", "ab", "ab    "},
        {"%-6.1s", "ab", "a     "},
        {"%.3s", "abcdef", "abc"},
        {"%s", "abc", "abc"},
        {"[%4.2s]%%", "xyz", "[  xy]%"},
        {"%0:5s", "ab", "   ab"},
        // widths and precisions count code points
        {"%6.5s", "абвгдеж", " абвгд"},
        {"%4s", "ж", "   ж"},
        {"%-.2s", "жёлтый", "жё"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Format(c.pattern, c.text), c.result) << c.pattern << " of '" << c.text << "'";
}

// Format takes a single text, so a second %s has nothing to show; a number conversion and a
// pattern that ends before its letter are errors as well.
TEST(NumTextFormat, RejectsOtherConversions) {
    EXPECT_THROW(Format("%d", "1"), ConvertError);
    EXPECT_THROW(Format("%6.5", "1"), ConvertError);
    EXPECT_THROW(Format("%s%s", "1"), ConvertError);
}

// Positions start at 0 and count code points, not bytes: in "Труба 57" position 2 is "у" and
// position 6 is the "5". Counts past the end are cut to what is there, and a start at or past the
// end gives an empty text.
TEST(NumTextUtf8, LengthLeftMid) {
    EXPECT_EQ(Utf8Length(""), 0u);
    EXPECT_EQ(Utf8Length("abc"), 3u);
    EXPECT_EQ(Utf8Length("Труба 57"), 8u);
    // Three bytes and four bytes, yet two code points; the second also lies outside the 16-bit
    // range, so counting UTF-16 units would give 3.
    EXPECT_EQ(Utf8Length("€𝄞"), 2u);
    EXPECT_EQ(Utf8Left("Труба", 3), "Тру");
    EXPECT_EQ(Utf8Left("Труба", 0), "");
    EXPECT_EQ(Utf8Left("Труба", 99), "Труба");
    EXPECT_EQ(Utf8Left("a𝄞b", 2), "a𝄞");
    EXPECT_EQ(Utf8Mid("Труба 57", 2, 3), "уба");
    EXPECT_EQ(Utf8Mid("Труба 57", 6, 10), "57");
    EXPECT_EQ(Utf8Mid("Труба", 5, 1), "");
    EXPECT_EQ(Utf8Mid("Труба", 9, 1), "");
    EXPECT_EQ(Utf8Mid("a𝄞b€", 1, 2), "𝄞b");
}

// A full stop is added when the last byte is above '.' in code order, which leaves blanks, control
// characters and marks such as ! ' ) alone. The bytes of Cyrillic letters are 128 or more and must
// be compared as unsigned; as negative chars they would fall below '.' and the Russian message
// would lose its stop.
TEST(ErrorBoxText, FullStopRule) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"Floating point division by zero", "Floating point division by zero."},
        {"'12.5' is not a valid floating point value",
         "'12.5' is not a valid floating point value."},
        {"'' is not a valid floating point value", "'' is not a valid floating point value."},
        {"Done!", "Done!"},
        {"quote\"", "quote\""},
        {"#", "#"},
        {"a$", "a$"},
        {"50%", "50%"},
        {"a&", "a&"},
        {"'x'", "'x'"},
        {"(a)", "(a)"},
        {"a*", "a*"},
        {"a+", "a+"},
        {"a,", "a,"},
        {"a-", "a-"},
        {"end.", "end."},
        {"blank ", "blank "},
        {"line\r\n", "line\r\n"},
        {"tab\t", "tab\t"},
        {"slash/", "slash/."},  // the first character after "."
        {"colon:", "colon:."},
        {"digit0", "digit0."},
        {"question?", "question?."},
        {"Файл не найден", "Файл не найден."},
    };
    for (const auto &[message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(message), shown) << "'" << message << "'";
}

}  // namespace
}  // namespace veltra
