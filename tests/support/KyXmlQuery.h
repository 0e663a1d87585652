#ifndef KY_TESTS_KYXMLQUERY_H
#define KY_TESTS_KYXMLQUERY_H

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <memory>
#include <string>
#include <vector>

// A parsed XML document, queried with XPath; namespaces are passed over by
// matching on local-name(). Null document when the text is not well formed.
class XmlQuery {
public:
    explicit XmlQuery(const std::string& text)
        : document_(xmlReadMemory(text.data(), static_cast<int>(text.size()), "doc.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                    xmlFreeDoc)
    {
    }

    bool wellFormed() const { return document_ != nullptr; }

    // Texts of the nodes (elements or attributes) the expression selects.
    std::vector<std::string> all(const std::string& xpath) const
    {
        std::vector<std::string> texts;
        if (!document_)
            return texts;
        std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> context(
            xmlXPathNewContext(document_.get()), xmlXPathFreeContext);
        std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> found(
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), context.get()),
            xmlXPathFreeObject);
        if (!found || !found->nodesetval)
            return texts;
        for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
            xmlChar* content = xmlNodeGetContent(found->nodesetval->nodeTab[i]);
            texts.emplace_back(content ? reinterpret_cast<const char*>(content) : "");
            xmlFree(content);
        }
        return texts;
    }

    // The first selected text, or "" when nothing is selected.
    std::string first(const std::string& xpath) const
    {
        std::vector<std::string> texts = all(xpath);
        return texts.empty() ? std::string() : texts.front();
    }

private:
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document_;
};

// "a/b" becomes "//*[local-name()='a']/*[local-name()='b']".
inline std::string anywhere(const std::string& path)
{
    std::string xpath = "/";
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        std::string step = path.substr(begin, end - begin);
        if (step[0] == '@')
            xpath += "/" + step;
        else
            xpath += "/*[local-name()='" + step + "']";
        begin = end + 1;
    }
    return xpath;
}

#endif
