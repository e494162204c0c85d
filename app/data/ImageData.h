/*
 * Declares the record that carries the blending settings and the picture list, with one change
 * signal per setting and a save request for the record as a whole. Replacing the list has no
 * change signal of its own; edits inside it are announced by the list itself.
 */
#pragma once

#include "FilesData.h"
#include "TransitionType.h"

#include <QObject>
#include <QString>

#include <memory>

// The picture sequence of a print and how neighbouring pictures are blended.
class ImageData : public QObject
{
    Q_OBJECT

public:
    ImageData();
    ~ImageData() override;

    bool bokeh() const { return m_bokeh; }
    // Kept as text, so input that is no number can be held until InterlacingValidator judges it.
    QString sideImagesToBlend() const { return m_sideImagesToBlend; }
    QString transitionCurveWeight() const { return m_transitionCurveWeight; }
    TransitionType transitionCurveType() const { return m_transitionCurveType; }
    // Hands out shared ownership: edits made through the pointer change this record's list.
    std::shared_ptr<FilesData> files() const { return m_files; }

    void setBokeh(bool bokeh);
    void setSideImagesToBlend(QString const& sideImagesToBlend);
    void setTransitionCurveWeight(QString const& transitionCurveWeight);
    void setTransitionCurveType(TransitionType const& transitionCurveType);
    void setFiles(std::shared_ptr<FilesData> const& files);

signals:
    // Also emitted when the picture list asks to be saved.
    void saveRequest();
    void bokehChanged();
    void transitionCurveWeightChanged();
    void transitionCurveTypeChanged();
    void sideImagesToBlendChanged();

private:
    bool m_bokeh;
    QString m_sideImagesToBlend;
    QString m_transitionCurveWeight;
    TransitionType m_transitionCurveType;
    std::shared_ptr<FilesData> m_files;
};
