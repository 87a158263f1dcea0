#pragma once

// A text the player reads, both languages side by side. Every table of texts in the game is
// made of these, and each is shown in the one language of the game: the stored "langJpn",
// which the title screen settles at launch and its language button switches.
struct Text {
    const char* japanese;
    const char* english;

    // In the language the game speaks at this moment.
    const char* shown() const;
    const char* in(bool isJapanese) const { return isJapanese ? japanese : english; }
};

// A text that reads the same in both languages.
constexpr Text sameInBoth(const char* text) {
    return {text, text};
}
