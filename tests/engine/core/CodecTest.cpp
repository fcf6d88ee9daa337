/*
 * Holds the codecs to known encodings and digests, and to refusing damaged or oversized input with
 * an empty optional.
 */
#include <gmock/gmock.h>

#include "engine/core/codec/Base64.h"
#include "engine/core/codec/Compression.h"
#include "engine/core/codec/Hash.h"

TEST(CodecTest, Base64MatchesTheStandardAndRejectsDamage) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xFE", "+//+"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
    EXPECT_EQ(Base64::Decode("Zm9v\nYmFy\n"), "foobar");
    // In turn: missing padding, too few characters, data after the padding, and foreign
    // characters.
    for (const char* text : {"Zg", "Z===", "Zg==Zg==", "{\"a\"}"}) EXPECT_FALSE(Base64::Decode(text)) << text;
}

TEST(CodecTest, CompressionReturnsOnlyWholeStreamsWithinTheLimit) {
    std::string text;
    for (int i = 0; i < 50'000; ++i) text += std::to_string(i * 7919);
    const std::string packed = Compression::Gzip(text);

    EXPECT_TRUE(packed.starts_with("\x1F\x8B"));
    EXPECT_EQ(Compression::Gunzip(packed), text);
    EXPECT_EQ(Compression::Inflate(Compression::Deflate(text)), text);
    // Packed emptiness unpacks to an empty text, which differs from the failure that no input at
    // all gives.
    EXPECT_EQ(Compression::Gunzip(Compression::Gzip("")), "");
    // One byte short cuts only the trailer, so all the text could be unpacked and still must be
    // refused.
    EXPECT_FALSE(Compression::Gunzip(packed.substr(0, packed.size() - 1)));
    EXPECT_FALSE(Compression::Gunzip(packed, text.size() - 1));
    EXPECT_FALSE(Compression::Gunzip(""));
}

TEST(CodecTest, HashesMatchKnownDigests) {
    EXPECT_EQ(Hash::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hash::Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Hash::Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
