#pragma once

#include "data/Observer.h"

#include <QModelIndex>
#include <QWidget>

#include <memory>

class QAction;
class QLineEdit;
class ProjectData;
class PrintData;
class ImageData;

namespace Ui {
class PrintMenuBar;
}

// The Print panel beside the Image tab: edits the print parameters of the current project.
class PrintMenuBar : public QWidget, public Observer<ProjectData>
{
    Q_OBJECT

public:
    PrintMenuBar(QAction* loadImagesAction, QAction* interlaceAction, QWidget* parent = nullptr);
    ~PrintMenuBar() override;

    void setModel(std::shared_ptr<ProjectData> const& project) override;

public slots:
    void itemSelectionChanged(QModelIndex index);

private slots:
    void updateView();

private:
    std::shared_ptr<PrintData> print() const;
    std::shared_ptr<ImageData> image() const;

    void opticalPitchFieldEditingFinished();
    void horizontalResolutionFieldEditingFinished();
    void verticalResolutionFieldEditingFinished();
    void sideImagesToBlendEditingFinished();
    void transitionSliderValueChanged(int value);

    void widthFieldEditingFinished();
    void heightFieldEditingFinished();
    void marginWidthFieldEditingFinished();
    void marginHeightFieldEditingFinished();
    void fitRadioButtonToggled();
    void cropRadioButtonToggled();
    void marginsPositionChanged();
    void updateWidthsForLockedProportions();
    void updateHeightsForLockedProportions();

    using TextGetter = QString (PrintData::*)() const;
    using TextSetter = void (PrintData::*)(QString const&);
    // Stores the field's text in the record when it differs; true when the record changed.
    bool storeFieldText(QLineEdit* field, TextGetter value, TextSetter setValue);
    // A margin takes at most half of its page side; afterwards the other margin follows the locked proportions.
    void storeMarginText(QLineEdit* field, TextGetter margin, TextSetter setMargin, TextGetter side,
                         void (PrintMenuBar::*updateOtherMargin)());

    void refreshOpticalPitch();
    void refreshHorizontalResolution();
    void refreshVerticalResolution();
    void refreshWidth();
    void refreshHeight();
    void refreshBokeh();
    void refreshMarginWidth();
    void refreshMarginHeight();
    void refreshLayoutOption();
    void refreshMarginsPosition();
    void refreshTransitionWeight();
    void refreshSideImagesToBlend();

    std::unique_ptr<Ui::PrintMenuBar> ui;
    std::shared_ptr<ProjectData> model;
};
