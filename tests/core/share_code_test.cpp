/*
 * Checks how a board becomes a 14-character share code and comes back. Some tests take a board
 * through encodeShareCode and decodeShareCode and expect an equal board; others damage a code and
 * expect the fault that names the damage. To be refused for its position, a text needs the right
 * length, known characters and a fitting check character, so withCheck builds such texts. The last
 * test sends pasted text through codeInText, the step that finds a code before it is decoded.
 */
#include "core/random_position.h"
#include "core/share_code.h"
#include "levels/level_pack.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The index counts from 0, so level(0) is level 1.
Board level(int index) {
    Board b;
    loadQuestion(b, index);
    return b;
}

// 13 characters of the alphabet and the check character that makes the weighted sum a
// multiple of 31, worked out here the slow way.
std::string withCheck(const std::string& data) {
    const std::string alphabet = kShareCodeAlphabet;
    // Trying each character is enough: the check character has weight 14, which has an inverse
    // modulo the prime 31, so exactly one value fits. If the 13 others sum to 5, that value is 24,
    // as 5 + 14 * 24 = 341 = 11 * 31.
    for (char c : alphabet) {
        const std::string code = data + c;
        int sum = 0;
        for (std::size_t i = 0; i < code.size(); ++i)
            sum += static_cast<int>(i + 1) * static_cast<int>(alphabet.find(code[i]));
        if (sum % 31 == 0) return code;
    }
    return {};
}

TEST(ShareCode, AlphabetHas31CharactersAndNoLookAlikes) {
    const std::string alphabet = kShareCodeAlphabet;
    EXPECT_EQ(alphabet.size(), 31u);
    for (char c : std::string("0O1IL")) EXPECT_EQ(alphabet.find(c), std::string::npos) << c;
}

// Pinned: the web build must give the same code for the same position.
TEST(ShareCode, LevelCodesArePinned) {
    EXPECT_EQ(encodeShareCode(level(0)), "2222SAJSEDBSBU");
    EXPECT_EQ(encodeShareCode(level(99)), "2222EJK8QP64VR");
}

TEST(ShareCode, RoundTripOfManyRandomPositionsInEitherCase) {
    // The fixed seed gives the same boards on each run, so a failure can be repeated.
    SplitMix64 random(20261225);
    for (int n = 0; n < 3000; ++n) {
        ShapeWeights w;
        for (int s = 2; s <= 7; ++s) w.weight[s] = static_cast<int>(random.below(4));
        const Board b = randomPosition(random, w);
        // Checked before encoding, because a board that is no position gets an empty code and
        // would fail below as a wrong length.
        ASSERT_TRUE(checkPosition(b).ok()) << b.text();
        const std::string code = encodeShareCode(b);
        ASSERT_EQ(code.size(), static_cast<std::size_t>(kShareCodeLength));
        const DecodedCode back = decodeShareCode(code);
        ASSERT_TRUE(back.ok()) << code;
        ASSERT_EQ(back.board, b) << code;
        std::string lower = code;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Letter case and white space around the code must not matter.
        ASSERT_EQ(decodeShareCode("  " + lower + "\n").board, b) << lower;
    }
}

TEST(ShareCode, EverySingleWrongCharacterAndEveryNeighbourSwapIsRefused) {
    const std::string alphabet = kShareCodeAlphabet;
    for (int q : {0, 42, 99}) {
        const std::string code = encodeShareCode(level(q));
        for (int i = 0; i < kShareCodeLength; ++i) {
            for (char c : alphabet) {
                if (c == code[i]) continue;
                std::string wrong = code;
                wrong[i] = c;
                // One changed character moves the sum by its weight (1 to 14) times a difference
                // of 1 to 30. The prime 31 divides neither, so the sum can't stay a multiple of
                // 31.
                ASSERT_EQ(decodeShareCode(wrong).fault, CodeFault::BadCheck) << wrong;
            }
            // Swapping equal neighbours gives the same valid code, so those pairs are left out.
            if (i + 1 < kShareCodeLength && code[i] != code[i + 1]) {
                std::string swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                // Neighbouring weights differ by 1, so a swap moves the sum by the difference of
                // the two values: values 3 and 10 move it by 7, which is no multiple of 31.
                ASSERT_EQ(decodeShareCode(swapped).fault, CodeFault::BadCheck) << swapped;
            }
        }
    }
}

TEST(ShareCode, FaultsAreReportedWithWhatIsWrong) {
    struct Case {
        std::string text;
        CodeFault fault;
        // The length found, set for WrongLength and 0 otherwise.
        int count;
        // The index from 0 of the first bad character, so the message for a player has to add 1.
        int where;
    };
    const std::string good = encodeShareCode(level(0));
    const Case cases[] = {
        {"", CodeFault::Empty, 0, 0},
        {" \t\n", CodeFault::Empty, 0, 0},
        {good.substr(1), CodeFault::WrongLength, 13, 0},
        {good + "2", CodeFault::WrongLength, 15, 0},
        {"0" + good.substr(1), CodeFault::BadCharacter, 0, 0},
        {good.substr(0, 3) + "O" + good.substr(4), CodeFault::BadCharacter, 0, 3},
        {good.substr(0, 5) + "l" + good.substr(6), CodeFault::BadCharacter, 0, 5},
        {good.substr(0, 13) + "1", CodeFault::BadCharacter, 0, 13},
        {good.substr(0, 6) + " " + good.substr(7), CodeFault::BadCharacter, 0, 6},
        {withCheck("2222222222222"), CodeFault::NotAPosition, 0, 0},
        {withCheck("ZZZZZZZZZZZZZ"), CodeFault::NotAPosition, 0, 0},
    };
    for (const Case& c : cases) {
        const DecodedCode d = decodeShareCode(c.text);
        EXPECT_EQ(d.fault, c.fault) << "\"" << c.text << "\"";
        EXPECT_EQ(d.count, c.count) << "\"" << c.text << "\"";
        EXPECT_EQ(d.where, c.where) << "\"" << c.text << "\"";
    }
    EXPECT_EQ(decodeShareCode(withCheck("2222222222222")).position.fault, PositionFault::NoGirl);
}

TEST(ShareCode, ReadableCodesOfBoardsThatAreNoPositionAreRefused) {
    // Codes of keys with overlapping or broken pieces: made by hand from level 1's key with
    // one digit changed, every such change of every digit.
    const std::string good = encodeShareCode(level(0));
    const std::string alphabet = kShareCodeAlphabet;
    int refused = 0;
    for (int i = 0; i < 13; ++i) {
        for (char c : alphabet) {
            // Takes the 12 other data characters and drops the old check character, which would no
            // longer fit: for i = 12 the tail is empty.
            const std::string code = withCheck(good.substr(0, i) + c + good.substr(i + 1, 12 - i));
            const DecodedCode d = decodeShareCode(code);
            // Reached at least when c is the character already there, which gives level 1's own
            // code again.
            if (d.ok()) {
                EXPECT_TRUE(checkPosition(d.board).ok());
                EXPECT_EQ(encodeShareCode(d.board), code) << "one code per position";
            } else {
                EXPECT_EQ(d.fault, CodeFault::NotAPosition) << code;
                ++refused;
            }
        }
    }
    // Without this the test would also pass if the decoder accepted all of these codes.
    EXPECT_GT(refused, 0);
}

TEST(ShareCode, TenMegabytesAreRefusedByTheirLength) {
    // 10,485,760 characters, each of them in the alphabet, so the length alone is wrong.
    const std::string huge(10 << 20, 'A');
    const DecodedCode d = decodeShareCode(huge);
    EXPECT_EQ(d.fault, CodeFault::WrongLength);
    Board broken = level(0);
    broken.removePiece(12);
    EXPECT_EQ(encodeShareCode(broken), "") << "no code for what is not a position";
}

} // namespace

TEST(ShareCode, APastedTextGivesTheCodeInItOrItself) {
    // The pinned code of level 1, so it also decodes below.
    const std::string code = "2222SAJSEDBSBU";
    struct Case {
        const char* pasted;
        std::string expected;
    };
    const Case cases[] = {
        {"2222SAJSEDBSBU", code},
        {"  2222sajsedbsbu\n", code},
        {"2222 SAJS-EDBS BU", code},
        {"https://example.org/quilvane/#p=2222SAJSEDBSBU", code},
        {"https://example.org/#p=2222sajsedbsbu&x=1", code},
        {"Try this one: 2222SAJSEDBSBU!", code},
        {"Try this one:\n\"2222SAJSEDBSBU\" (a hard one)", code},
        // No code in it: the text itself (a lone run as one), for reading it to say what is
        // wrong.
        {"not a code at all", "NOTACODEATALL"},
        {"no code, here.", "no code, here."},
        {"2222SAJS", "2222SAJS"},
        {"   ", ""},
        {"", ""},
    };
    // The limit of 24 is above the 14 of a code, so an overlong text that is cut still has a wrong
    // length.
    for (const Case& c : cases) EXPECT_EQ(codeInText(c.pasted, 24), c.expected) << c.pasted;
    EXPECT_EQ(codeInText(std::string(1000, 'A'), 24), std::string(24, 'A'));
    EXPECT_EQ(decodeShareCode(codeInText("#p=2222SAJSEDBSBU", 24)).ok(), true);
    // Both cases count as look-alikes, since codes may be typed in either.
    for (char c : std::string("0O1IoilL")) EXPECT_TRUE(isLookAlike(c)) << c;
    for (char c : std::string(kShareCodeAlphabet)) EXPECT_FALSE(isLookAlike(c)) << c;
}
