#pragma once

#include <QByteArray>
#include <QDomDocument>

// Reads an XML document into a DOM tree within bounds far above anything a project file holds, so that a hostile
// file is refused in linear time and bounded memory: the parsers' costs grow with the square of the nesting depth
// and of the attributes of one element, and internal entities multiply text at will. External entities are never
// fetched. Whitespace-only texts of leaf elements are kept; whitespace between elements is not.
class BoundedXmlReader
{
public:
    static constexpr int kMaxDepth = 256;
    static constexpr int kMaxAttributes = 64;
    // Quotes, references and declarations in the document type.
    static constexpr int kMaxDeclarationMarks = 256;
    // Text and attribute values beyond the document's own length, made by entity references.
    static constexpr qint64 kMaxExpandedText = 16 * 1024 * 1024;
    // The characters one entity reference may expand into; the parser expands a run of references before it reports
    // any of their text, so their number is bounded before it starts.
    static constexpr int kEntityExpansionLimit = 4096;
    static constexpr int kMaxEntityReferences = int(kMaxExpandedText / kEntityExpansionLimit);

    // False, with the document left empty, for anything not well-formed or beyond the bounds.
    static bool read(QByteArray const& bytes, QDomDocument& document);
};
