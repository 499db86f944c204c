/*
 * Builds a video player from a QMediaPlayer wired to a video widget and an audio output, with
 * controls that act on those objects directly. The button decides by the player's own state, so no
 * separate flag has to follow play() and stop(). The free functions at the end keep the
 * process-wide factory of players in a service slot.
 */
#include "platform/QtMoviePlayer.h"

#include "platform/ServiceSlot.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QSlider>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace platform {

QtMoviePlayer::QtMoviePlayer(QWidget* parent)
    : MoviePlayer(parent)
    , m_player(new QMediaPlayer(this))
    , m_audio(new QAudioOutput(this))
{
    auto* video = new QVideoWidget(this);
    m_player->setVideoOutput(video);
    m_player->setAudioOutput(m_audio);

    auto* playPause = new QToolButton(this);
    playPause->setText(QStringLiteral("▶"));
    connect(playPause, &QToolButton::clicked, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else
            m_player->play();
    });
    auto* volume = new QSlider(Qt::Horizontal, this);
    volume->setRange(0, 100);
    volume->setValue(100);
    volume->setMaximumWidth(100);
    // The slider's 0 to 100 becomes Qt's 0.0 to 1.0, so 25 gives 0.25.
    connect(volume, &QSlider::valueChanged, this, [this](int value) { m_audio->setVolume(value / 100.0); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(playPause);
    controls->addStretch(1);
    controls->addWidget(volume);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(video, 1);
    layout->addLayout(controls);
}

void QtMoviePlayer::play(const QString& path)
{
    // Kept even when the file is missing, so movie() tells what was last asked for.
    m_movie = path;
    if (!QFileInfo::exists(path)) {
        // An empty source drops the movie loaded before, so the play button cannot bring it back.
        m_player->setSource(QUrl());
        return;
    }
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

void QtMoviePlayer::stop()
{
    m_player->stop();
}

MoviePlayers& moviePlayers()
{
    return ServiceSlot<MoviePlayers>::getOrInstall<QtMoviePlayers>();
}

std::unique_ptr<MoviePlayers> installMoviePlayers(std::unique_ptr<MoviePlayers> players)
{
    return ServiceSlot<MoviePlayers>::install(std::move(players));
}

} // namespace platform
