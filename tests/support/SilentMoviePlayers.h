#pragma once

#include "platform/MoviePlayer.h"

// Movie players that play nothing and remember the movie they were given, for tests of windows
// that show movies.
class SilentPlayer final : public platform::MoviePlayer {
public:
    using MoviePlayer::MoviePlayer;
    void play(const QString& path) override { m_movie = path; }
    void stop() override {}
    QString movie() const override { return m_movie; }

private:
    QString m_movie;
};

class SilentPlayers final : public platform::MoviePlayers {
public:
    platform::MoviePlayer* create(QWidget* parent) override { return new SilentPlayer(parent); }
};
