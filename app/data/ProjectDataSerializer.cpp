/*
 * Writes the project tree under one root element and rebuilds it from there. Each record has its
 * own serializer, which gets the document and the project file passed on. On reading, a record
 * that is absent from the file stays as the ProjectData constructor made it.
 */
#include "ProjectDataSerializer.h"

#include "DepthOfFieldDataSerializer.h"
#include "PitchTestDataSerializer.h"
#include "PrintDataSerializer.h"
#include "ProjectData.h"
#include "SimulationDataSerializer.h"
#include "StereoBaseDataSerializer.h"

namespace {
QString const kElement = QStringLiteral("project");
QString const kCreated = QStringLiteral("created");
// This name and the four after it serve only to find the children. The record serializers name the
// elements they write, and both sides must use the same text.
QString const kPitchTest = QStringLiteral("pitch-test");
QString const kStereoBase = QStringLiteral("stereoBase");
QString const kDepthOfField = QStringLiteral("depthOfField");
QString const kPrint = QStringLiteral("print");
QString const kSimulation = QStringLiteral("simulation");
} // namespace

QDomElement ProjectDataSerializer::marshal(ProjectData const& data, QDomDocument& document, QFile& file) const
{
    QDomElement element = document.createElement(kElement);
    // A null or invalid date-time gives an empty text.
    element.setAttribute(kCreated, data.creationDateTime().toString(Qt::ISODate));
    // The records are dereferenced directly, so all five must be set before a project is written.
    element.appendChild(PitchTestDataSerializer().marshal(*data.pitchTest(), document, file));
    element.appendChild(StereoBaseDataSerializer().marshal(*data.stereoBase(), document, file));
    element.appendChild(DepthOfFieldDataSerializer().marshal(*data.depthOfField(), document, file));
    element.appendChild(PrintDataSerializer().marshal(*data.print(), document, file));
    element.appendChild(SimulationDataSerializer().marshal(*data.simulation(), document, file));
    return element;
}

std::unique_ptr<ProjectData> ProjectDataSerializer::unmarshal(QDomElement& element, QFile& file) const
{
    auto data = std::make_unique<ProjectData>();
    // Without the attribute the creation time stays null. A text that is not an ISO date gives an
    // invalid date-time, which is written as an empty text on the next save.
    if (element.hasAttribute(kCreated)) {
        data->setCreationDateTime(QDateTime::fromString(element.attribute(kCreated), Qt::ISODate));
    }
    // Each child is filled before it is hung into the tree, so reading marks nothing unsaved.
    QDomElement child = element.firstChildElement(kPitchTest);
    // firstChildElement() returns a null element when nothing matches. The test keeps the default
    // record in place, so an older or shorter file still yields a complete tree.
    if (!child.isNull()) {
        data->setPitchTest(PitchTestDataSerializer().unmarshal(child, file));
    }
    child = element.firstChildElement(kStereoBase);
    if (!child.isNull()) {
        data->setStereoBase(StereoBaseDataSerializer().unmarshal(child, file));
    }
    child = element.firstChildElement(kDepthOfField);
    if (!child.isNull()) {
        data->setDepthOfField(DepthOfFieldDataSerializer().unmarshal(child, file));
    }
    child = element.firstChildElement(kPrint);
    if (!child.isNull()) {
        data->setPrint(PrintDataSerializer().unmarshal(child, file));
    }
    child = element.firstChildElement(kSimulation);
    if (!child.isNull()) {
        data->setSimulation(SimulationDataSerializer().unmarshal(child, file));
    }
    // The setters used above emit no save request, so the project is returned with saved() still
    // true.
    return data;
}
