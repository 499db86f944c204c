#pragma once

#include "platform/MoviePlayer.h"

class QAudioOutput;
class QMediaPlayer;

namespace platform {

// The movie player on Qt Multimedia: a video surface over a bar with play, pause and volume.
class QtMoviePlayer final : public MoviePlayer {
    Q_OBJECT
public:
    explicit QtMoviePlayer(QWidget* parent = nullptr);

    void play(const QString& path) override;
    void stop() override;
    QString movie() const override { return m_movie; }

private:
    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    QString m_movie;
};

class QtMoviePlayers final : public MoviePlayers {
public:
    MoviePlayer* create(QWidget* parent) override { return new QtMoviePlayer(parent); }
};

} // namespace platform
