/*
 * Links the model, the strip and the preview container by remembering which file is on either
 * side.
 */
#pragma once

#include <QModelIndex>
#include <QObject>
#include <QVector>

class AnaglyphImageContainer;
class AnaglyphListView;
class ImageListViewModel;

// Feeds the stereo pair's left and right pictures to the anaglyph preview.
class AnaglyphListViewMediator : public QObject
{
    Q_OBJECT

public:
    AnaglyphListViewMediator(ImageListViewModel* model, AnaglyphListView const* view, AnaglyphImageContainer* container,
                             QObject* parent);

    void itemLeftSelectionChanged(QModelIndex const& index);
    void itemRightSelectionChanged(QModelIndex const& index);
    void dataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight, QVector<int> const& roles);

private:
    void modelReset();

    // The three objects are borrowed, not deleted here, and must stay alive while signals can
    // arrive.
    ImageListViewModel* model;
    AnaglyphListView const* view;
    AnaglyphImageContainer* container;
    // Id of the last valid left pick, 0 before the first one and after a model reset.
    quint32 leftId = 0;
    quint32 rightId = 0;
};
