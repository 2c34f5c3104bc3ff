// The layout of the stand-in's indented replies: every tag and every value on a line of its own.

#include "standin/XmlText.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlTextTest, IndentedRepliesPutEveryValueBetweenLineBreaks)
{
    const std::string tidy = "<?xml version=\"1.0\"?>\n<r a=\"x &gt; y\">\n  <SumPris>45.50</SumPris><empty/>"
                             "<note><![CDATA[a <b>]]></note><!-- c --><open></open></r>";
    EXPECT_EQ(standin::indentedXml(tidy),
              "<?xml version=\"1.0\"?>\n<r a=\"x &gt; y\">\n  <SumPris>\n    45.50\n  </SumPris>\n  <empty/>\n"
              "  <note>\n    <![CDATA[a <b>]]>\n  </note>\n  <!-- c -->\n  <open>\n  </open>\n</r>\n");
    EXPECT_EQ(standin::indentedXml("<r><v>1</v></r>", {"\r\n", "\t"}), "<r>\r\n\t<v>\r\n\t\t1\r\n\t</v>\r\n</r>\r\n");
}

} // namespace
