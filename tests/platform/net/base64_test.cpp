/*
 * Encodes and decodes short texts with each padding length, all 256 byte values and malformed
 * input.
 */
#include "platform/net/base64.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesAndDecodesEveryPaddingAndRefusesNonsense) {
  struct Row {
    const char* bytes;
    const char* text;
  };
  for (const Row& r : {Row{"", ""}, Row{"f", "Zg=="}, Row{"fo", "Zm8="}, Row{"foo", "Zm9v"}, Row{"foob", "Zm9vYg=="},
                       Row{"http://127.0.0.1:8/c", "aHR0cDovLzEyNy4wLjAuMTo4L2M="}}) {
    EXPECT_EQ(platform::base64_encode(r.bytes), r.text) << r.bytes;
    EXPECT_EQ(platform::base64_decode(r.text), std::string(r.bytes)) << r.text;
  }
  // The table holds C strings, which end at a zero byte, so the full byte range goes separately.
  const std::string all_bytes = [] {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
  }();
  EXPECT_EQ(platform::base64_decode(platform::base64_encode(all_bytes)), all_bytes);
  EXPECT_EQ(platform::base64_decode("Zm9v\nYg=="), std::string("foob")) << "line breaks are skipped";
  // These hold a foreign character, a lone character, data after padding, too much padding and a
  // last group of one character.
  for (const char* bad : {"Zm9v!", "Z", "Zg=a", "Zg===", "Zm9vY"}) {
    EXPECT_FALSE(platform::base64_decode(bad)) << bad;
  }
}

}  // namespace
