#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace platform {

// A player of one movie file with its own controls; it never starts or repeats by itself.
class MoviePlayer : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Loads `path` and starts playing it; a missing file leaves the player without a movie.
    virtual void play(const QString& path) = 0;
    virtual void stop() = 0;
    virtual QString movie() const = 0;
};

// Makes the movie players; the Qt Multimedia one unless a test installed its own.
class MoviePlayers {
public:
    virtual ~MoviePlayers() = default;
    virtual MoviePlayer* create(QWidget* parent) = 0;
};

MoviePlayers& moviePlayers();
std::unique_ptr<MoviePlayers> installMoviePlayers(std::unique_ptr<MoviePlayers> players);

} // namespace platform
