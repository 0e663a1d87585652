#pragma once

#include <string>

class KyOption;

// Turns an option document into KyoL text. Texts are written as they stand,
// without XML escaping, so callers put only plain texts into documents.
class KyoLWriter {
public:
    // Both off by default. writeBase64 writes each integer list of a basis
    // status or an enumeration as one base64BinaryData element;
    // addWhiteSpace puts a line break after each list element and status tag.
    bool writeBase64;
    bool addWhiteSpace;

    KyoLWriter();
    ~KyoLWriter();

    // The whole document; the empty text for a null document. The document
    // changes in one way: an empty maxTime unit becomes "second".
    std::string writeKyoL(KyOption* option);

private:
    KyOption* m_kyOption;  // not owned
};
