#ifndef KY_SERVICE_KYERRORDOCUMENT_H
#define KY_SERVICE_KYERRORDOCUMENT_H

#include <string>

// A KyrL document with general status "error" and the text as message.
std::string errorDocument(const std::string& failure);

// A failure text that is itself a KyrL document (an adapter's or a remote
// service's). It must begin as a document does: a reader's message that
// merely quotes "<kyrl" from its input still gets a document of its own.
bool isResultDocument(const std::string& text);

// The failure text itself when it is a KyrL document, else its error
// document.
std::string failureDocument(const std::string& failure);

#endif
