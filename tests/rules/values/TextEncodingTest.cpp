#include <gtest/gtest.h>

#include <string>

// Every text of the system is ISO-8859-15; the compiler converts the UTF-8 sources.
TEST(TextEncoding, LiteralsAreLatin9Bytes)
{
    const std::string text = "Ungültiger Wert €";
    ASSERT_EQ(text.size(), 17u);
    EXPECT_EQ(static_cast<unsigned char>(text[3]), 0xFC);
    EXPECT_EQ(static_cast<unsigned char>(text[16]), 0xA4);
}
