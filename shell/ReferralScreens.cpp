/*
 * Builds the referral register and the demand window with their callbacks wired in. The register's
 * Whatsapp opener runs the message window modally and returns the sent number and message, or
 * nothing when no message was sent. The demand window gets two openers: one stacks the register,
 * pre-filtered, over it, and the other stacks the convocation screen.
 */
#include "shell/ReferralScreens.h"

#include "demand/U_demanda_vagas.h"
#include "referral/U_Cad_Alunos.h"
#include "referral/U_convocar.h"
#include "shell/ScreenOpener.h"
#include "shell/U_whats.h"

namespace shell {

QDialog* newReferralRegister(QWidget* parent)
{
    auto* screen = new TFrm_Cad_Aluno(parent);
    screen->setWhatsappOpener([](QWidget* owner) -> std::optional<requests::WhatsappSent> {
        TFrm_Whats whatsapp(owner);
        whatsapp.exec();
        if (!whatsapp.sent())
            return std::nullopt;
        return requests::WhatsappSent{whatsapp.sent()->number, whatsapp.sent()->message};
    });
    return screen;
}

void openDemandWindow(QWidget* owner)
{
    openModal(owner, [](QWidget* parent) -> QDialog* {
        auto* demand = new TFrm_Demanda_Vagas(parent);
        demand->setRegisterOpener([](QWidget* over, const QString& filter) {
            openModal(over, [&filter](QWidget* p) -> QDialog* {
                // The cast holds because newReferralRegister always returns a TFrm_Cad_Aluno.
                auto* screen = static_cast<TFrm_Cad_Aluno*>(newReferralRegister(p));
                screen->setOpeningFilter(filter);
                return screen;
            });
        });
        demand->setConvocarOpener(
            [](QWidget* over, std::optional<int> vacancy) { openConvocar(over, vacancy); });
        return demand;
    });
}

} // namespace shell
