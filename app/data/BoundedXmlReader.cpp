#include "BoundedXmlReader.h"

#include <QDomElement>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {
// The position just after the first terminator at or after p, or end.
template <typename Char> Char const* skipPast(Char const* p, Char const* end, char const* terminator)
{
    qptrdiff const length = qstrlen(terminator);
    for (; end - p >= length; ++p) {
        qptrdiff i = 0;
        while (i < length && p[i] == Char(terminator[i]))
            ++i;
        if (i == length)
            return p + length;
    }
    return end;
}

template <typename Char> bool startsWith(Char const* p, Char const* end, char const* text)
{
    for (; *text; ++text, ++p) {
        if (p == end || *p != Char(*text))
            return false;
    }
    return true;
}

// p is at the "!" of "<!DOCTYPE" and ends past the declaration. Parameter entities and attribute defaults of the
// internal subset add text and attributes behind the markup's back, so every quote, reference and declaration
// there counts, inside literals too.
template <typename Char> bool documentTypeWithinBounds(Char const*& p, Char const* end)
{
    int marks = 0;
    bool subset = false;
    Char quote = 0;
    for (++p; p != end; ++p) {
        Char const c = *p;
        if (c == Char('"') || c == Char('\'') || c == Char('%') || c == Char('<')) {
            if (++marks > BoundedXmlReader::kMaxDeclarationMarks)
                return false;
        }
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (subset && startsWith(p, end, "<!--")) {
            p = skipPast(p + 4, end, "-->") - 1;
        } else if (subset && startsWith(p, end, "<?")) {
            p = skipPast(p + 2, end, "?>") - 1;
        } else if (c == Char('"') || c == Char('\'')) {
            quote = c;
        } else if (c == Char('[')) {
            subset = true;
        } else if (c == Char(']')) {
            subset = false;
        } else if (c == Char('>') && !subset) {
            ++p;
            return true;
        }
    }
    return true;
}

// p is just after a "&". Character references and the five predefined entities expand into one character each.
template <typename Char> bool referenceWithinBounds(Char const* p, Char const* end, int& references)
{
    if (p != end && *p == Char('#'))
        return true;
    for (char const* name : {"amp;", "lt;", "gt;", "quot;", "apos;"}) {
        if (startsWith(p, end, name))
            return true;
    }
    return ++references <= BoundedXmlReader::kMaxEntityReferences;
}

// Nesting depth, attributes per element and entity references as the markup shows them, counted before a parser sees
// the document: the stream parser itself checks an element's attributes against each other. Markup that is not
// well-formed may be miscounted; the parser refuses it anyway.
template <typename Char> bool markupWithinBounds(Char const* p, Char const* end)
{
    int depth = 0;
    int references = 0;
    while (p != end) {
        Char const first = *p++;
        if (first == Char('&') && !referenceWithinBounds(p, end, references))
            return false;
        if (first != Char('<') || p == end)
            continue;
        if (*p == Char('/')) {
            depth = std::max(depth - 1, 0);
            p = skipPast(p, end, ">");
        } else if (*p == Char('?')) {
            p = skipPast(p, end, "?>");
        } else if (startsWith(p, end, "!--")) {
            p = skipPast(p + 3, end, "-->");
        } else if (startsWith(p, end, "![CDATA[")) {
            p = skipPast(p + 8, end, "]]>");
        } else if (*p == Char('!')) {
            if (!documentTypeWithinBounds(p, end))
                return false;
        } else {
            int attributes = 0;
            Char quote = 0;
            Char last = 0;
            for (; p != end; ++p) {
                Char const c = *p;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                    else if (c == Char('&') && !referenceWithinBounds(p + 1, end, references))
                        return false;
                    continue;
                }
                if (c == Char('>'))
                    break;
                if (c == Char('"') || c == Char('\''))
                    quote = c;
                else if (c == Char('=') && ++attributes > BoundedXmlReader::kMaxAttributes)
                    return false;
                last = c;
            }
            if (p == end)
                break;
            ++p;
            if (last != Char('/') && ++depth > BoundedXmlReader::kMaxDepth)
                return false;
        }
    }
    return true;
}

// Markup characters are single bytes in UTF-8 and in the legacy encodings alike, but not in UTF-16 or UTF-32, nor
// in every encoding a declaration may name: those documents are decoded first, and parsed from the same text.
// Null for UTF-8; false in *known for an encoding that cannot be decoded.
QTextCodec* otherEncoding(QByteArray const& bytes, bool* known)
{
    *known = true;
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec && bytes.size() >= 4 && (!bytes[0] || !bytes[1] || !bytes[2] || !bytes[3])) {
        // Without a byte-order mark the parser still recognises UTF-16 and UTF-32 by their zero bytes.
        char const* name =
            !bytes[0] ? (!bytes[1] ? "UTF-32BE" : "UTF-16BE") : (!bytes[2] && !bytes[3] ? "UTF-32LE" : "UTF-16LE");
        codec = QTextCodec::codecForName(name);
    }
    if (!codec) {
        QXmlStreamReader declaration(bytes);
        declaration.readNext();
        QString const name = declaration.documentEncoding().toString();
        if (name.isEmpty())
            return nullptr;
        codec = QTextCodec::codecForName(name.toLatin1());
        *known = codec != nullptr;
    }
    return codec && codec->mibEnum() != 106 ? codec : nullptr;
}

struct OpenElement
{
    QDomElement element;
    bool hasChildElements;
    // Held until it is known whether this is a leaf (whose value it is) or indentation between elements.
    QString whitespace;
};

bool build(QXmlStreamReader& reader, qint64 textBudget, QDomDocument& document)
{
    reader.setNamespaceProcessing(false);
    reader.setEntityExpansionLimit(BoundedXmlReader::kEntityExpansionLimit);
    std::vector<OpenElement> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            QXmlStreamAttributes const attributes = reader.attributes();
            if (int(open.size()) >= BoundedXmlReader::kMaxDepth || attributes.size() > BoundedXmlReader::kMaxAttributes)
                return false;
            QDomElement element = document.createElement(reader.qualifiedName().toString());
            for (QXmlStreamAttribute const& attribute : attributes) {
                textBudget -= attribute.value().size();
                if (textBudget < 0)
                    return false;
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            }
            if (open.empty()) {
                document.appendChild(element);
            } else {
                open.back().hasChildElements = true;
                open.back().whitespace.clear();
                open.back().element.appendChild(element);
            }
            open.push_back({element, false, QString()});
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.back().hasChildElements && !open.back().whitespace.isEmpty())
                open.back().element.appendChild(document.createTextNode(open.back().whitespace));
            open.pop_back();
            break;
        case QXmlStreamReader::Characters: {
            textBudget -= reader.text().size();
            if (textBudget < 0)
                return false;
            if (open.empty())
                break;
            OpenElement& parent = open.back();
            if (reader.isWhitespace()) {
                if (!parent.hasChildElements)
                    parent.whitespace += reader.text();
                break;
            }
            if (!parent.whitespace.isEmpty()) {
                parent.element.appendChild(document.createTextNode(parent.whitespace));
                parent.whitespace.clear();
            }
            parent.element.appendChild(document.createTextNode(reader.text().toString()));
            break;
        }
        default:
            // Comments, processing instructions, the document type and unresolved references carry no value.
            break;
        }
    }
    return !reader.hasError();
}
} // namespace

bool BoundedXmlReader::read(QByteArray const& bytes, QDomDocument& document)
{
    document.clear();
    bool known = true;
    QTextCodec* const codec = otherEncoding(bytes, &known);
    if (!known)
        return false;
    qint64 const textBudget = bytes.size() + kMaxExpandedText;
    bool built = false;
    if (codec) {
        QTextCodec::ConverterState state;
        QString const text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
        auto const* chars = reinterpret_cast<ushort const*>(text.utf16());
        if (state.invalidChars == 0 && markupWithinBounds(chars, chars + text.size())) {
            QXmlStreamReader reader(text);
            built = build(reader, textBudget, document);
        }
    } else if (markupWithinBounds(bytes.constData(), bytes.constData() + bytes.size())) {
        QXmlStreamReader reader(bytes);
        built = build(reader, textBudget, document);
    }
    if (!built)
        document.clear();
    return built;
}
