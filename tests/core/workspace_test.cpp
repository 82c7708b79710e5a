#include <gtest/gtest.h>

#include "fakes.h"
#include "numbers.h"

TEST(Numbers, LineToNumber) {
    struct Case { const char* text; int value; };
    const Case cases[] = {{"-5", -5},   {"x1", 0},     {"99999", -31073}, {" 12", 12},
                          {"12 ", 0},   {"65535", -1}, {"+7", 7},        {"", 0},
                          {"-", 0},     {"2147483648", 0}, {"2147483647", -1}, {"-32768", -32768}};
    for (const Case& c : cases) EXPECT_EQ(numberFromText(c.text), c.value) << c.text;
}
