#pragma once
// What the login window asks of the window it logs a user into (the main window), so
// that users/ needs nothing of the program's frame.

struct UserRecord;

class LoginHost {
public:
    virtual ~LoginHost() = default;
    // A user logged in: their name in the caption and the user label, the start page's
    // descriptions shown as their help-text setting says.
    virtual void Login_ShowUser(const UserRecord &user) = 0;
    // The assistant opens one second after the login.
    virtual void Login_StartAssistantTimer() = 0;
    // After the login window has closed: the welcome question for a new account.
    virtual void Login_NewUserCheck() = 0;
    // "Be&enden" was confirmed: the program ends.
    virtual void Login_ProgramEnd() = 0;
};
