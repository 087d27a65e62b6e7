#pragma once
// The application object: exists while the host bridge serves a call that
// needs the interface (About, Start). It owns the interface languages, the
// per-user settings store, the network access and the interface scale, and
// lets worker threads reach the GUI thread. Widget-free code reaches it
// through kernel/ApplicationServices.h.
#include "kernel/ApplicationServices.h"
#include "kernel/Settings.h"
#include "kernel/SettingsFiles.h"
#include "kernel/SettingsViews.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QTranslator>
#include <functional>
#include <memory>

class QComboBox;
class QNetworkAccessManager;
class QNetworkReply;
class QSslError;
class QThread;

class VeltrinApplication : public QApplication, public Veltrin::ApplicationServices {
    Q_OBJECT
public:
    VeltrinApplication(int& argc, char** argv, const QString& productName);
    ~VeltrinApplication() override;

    // Constructs the object in caller-provided storage (at least
    // sizeof(VeltrinApplication) bytes, suitably aligned) without arguments.
    static VeltrinApplication* create(void* storage);
    // Ends an object made by create (runs the destructor; storage stays the caller's).
    static void destroy(VeltrinApplication* app);
    // The running application object when it is ours, else null.
    static VeltrinApplication* instance();

    // A writable view on the per-user settings; an empty path is the top level.
    Veltrin::SettingsGroupRW settings(const QString& path = QString());
    Veltrin::ISettings& settingsStore() override { return m_store; }
    // A value of the top-level settings view; the theme services read
    // "Style", "UIScale" and "Preferences/ShowOldStyle" through it.
    Q_INVOKABLE QVariant settingValue(const QString& key, const QVariant& defaultValue);

    // Interface languages.
    void readLanguageOverrides();
    void fillLanguageCombo(QComboBox* combo);
    QString currentLanguage() const { return m_currentLanguage; }
    QString languageList() const { return m_languageList; }
    QString forcedLanguage() const { return m_forcedLanguage; }

    double styleScale() const override { return m_styleScale; }
    QMetaObject::Connection onStyleScaleChanged(QObject* context, std::function<void(double)> onChange) override;
    Q_INVOKABLE void emitStyleChanged();

    bool isNetworkReady() const { return m_networkReady; }
    bool noInternet() const { return m_noInternet; }
    // Made on first use: Qt's network manager starts its bearer thread and,
    // should that thread not start, waits for it forever; a process that
    // never goes online never risks that.
    QNetworkAccessManager* networkAccessManager();
    QStringList commandArguments() const { return m_arguments; }
    QStringList pendingOpenRequests() const { return m_pendingOpen; }

    static QClipboard* clipboard();
    static Qt::MouseButtons currentMouseButtons();
    // The application icon from the compiled-in icons of the product.
    static QIcon loadApplicationIcon();

    // The box show_dialog opens; the widget library over the kernel sets it
    // (gui/ApplicationDialogs.h). Without one there is no box: the message
    // goes to the log and no button is pressed.
    static void setMessageBoxRunner(Veltrin::MessageBoxRunner runner);

signals:
    void languageChanged(const QString& code);
    void styleScaleChanged(double scale);
    void styleChanged();
    void quitting();
    void networkReady();
    // The object is going: the last moment at which its settings can be written.
    void ending();

public slots:
    void switchLanguage(const QString& code);
    void setStyleScale(double scale);
    void quit();
    void show_dialog(const QString& title, const QString& text,
                     Veltrin::DialogButtons buttons = Veltrin::DialogButton::Ok,
                     Veltrin::DialogIcon icon = Veltrin::DialogIcon::None, int* result = nullptr) override;
    // Runs the callable on the GUI thread and returns after it has run.
    void do_in_gui_thread(std::function<void()> callable);
    void translateUi() {}
    QWidget* find_dialog_parent();
    void OnNetInit();
    void do_in_gui_thread_internal();

protected:
    bool event(QEvent* event) override;

private:
    void handleSslErrors(QNetworkReply* reply, const QList<QSslError>& errors);
    bool loadTranslation(QTranslator& translator, const QString& file, const QString& fallbackDir = QString());

    QString m_languageList = QStringLiteral("en de fr es ru it pt jp");
    QString m_forcedLanguage;
    QTranslator m_productTranslator;
    QTranslator m_libraryTranslator;
    QTranslator m_qtTranslator;
    QString m_settingsPrefix;
    // Settings files in the way that are no regular files (told in the log
    // once it runs); set while the store is opened.
    QStringList m_unreadSettingsFiles;
    std::unique_ptr<Veltrin::SettingsFile> m_userSettings;
    Veltrin::TSettings<Veltrin::SettingsFile> m_store;
    QString m_currentLanguage;
    QStringList m_arguments;
    QIcon m_windowIcon;
    QStringList m_pendingOpen;
    double m_styleScale = 1.0;
    bool m_networkReady = false;
    std::unique_ptr<QThread> m_warmUp;
    QNetworkAccessManager* m_network = nullptr;
    bool m_noInternet = false;
};
