#pragma once

#include <QModelIndex>
#include <QObject>
#include <QVector>

class AnaglyphListView;
class DepthToolPlugin;
class ImageListViewModel;

// Hands the rows of the stereo pair picked in the strip to the depth tool and repaints it when a
// picture is enabled or disabled (the viewpoints move).
class AnaglyphListDepthToolMediator : public QObject
{
public:
    AnaglyphListDepthToolMediator(ImageListViewModel* model, AnaglyphListView* view, DepthToolPlugin* tool,
                                  QObject* parent);

    void dataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight, QVector<int> const& roles);
    void itemLeftSelectionChanged(QModelIndex const& index);
    void itemRightSelectionChanged(QModelIndex const& index);

private:
    ImageListViewModel* model;
    AnaglyphListView* view;
    DepthToolPlugin* tool;
};
