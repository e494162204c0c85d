/*
 * Declares the link between list model, strip and preview container, which works through signals
 * and keeps just the id of the current file.
 */
#pragma once

#include <QModelIndex>
#include <QObject>
#include <QVector>

class ImageContainer;
class ImageListViewModel;
class ThumbListView;

// Feeds the thumbnail strip's current picture to the single-picture preview.
class ThumbListViewMediator : public QObject
{
    Q_OBJECT

public:
    ThumbListViewMediator(ImageListViewModel* model, ThumbListView const* view, ImageContainer* container,
                          QObject* parent);

    void itemSelectionChanged(QModelIndex const& index);
    void dataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight, QVector<int> const& roles);

private:
    void modelReset();

    // These three are borrowed, not owned: they must stay alive while signals can arrive.
    ImageListViewModel* model;
    ThumbListView const* view;
    ImageContainer* container;
    quint32 id = 0;
};
