#pragma once
// Every saved key of the game, in one place. The names are stored data: saves from earlier runs must
// stay readable, so each string is exactly as it has always been written, odd spellings included.
// A key with a number or a field's text appended ("PurchasedCar3") is built by the function of the
// same name, which appends the decimal number without leading zeros.
//
// Store and type are given per group: S = SecurePrefs, P = PlainPrefs; a flag is an int, 1 = set.
// The two stores are separate name spaces: "SelectedCar" exists in both as two unrelated values.
#include <string>

namespace foundation::keys {

// --- Player, money and experience ------------------------------------------------------------
inline constexpr const char* Cash = "Cash";                    // S int, dollars
inline constexpr const char* XP = "XP";                        // S int, never below 0
inline constexpr const char* PlayerName = "PlayerName";        // S string
inline constexpr const char* AvatarInt = "AvatarInt";          // P int, picture 1-12, 0 none
inline constexpr const char* IsFirstEnered = "IsFirstEnered";  // S flag, first-run set-up done

// --- Settings ----------------------------------------------------------------------------------
inline constexpr const char* language = "language";    // S int, 0 en 1 tr 2 ru 3 de 4 zh
inline constexpr const char* sounds = "sounds";        // P int, 1 = sound off
inline constexpr const char* SteerMode = "SteerMode";  // P int, 1 wheel 2 buttons 3 tilt, 0 unset
inline constexpr const char* Graphic = "Graphic";      // S string, "low" "medium" "high"

// --- Statistics and milestones -----------------------------------------------------------------
inline constexpr const char* TotalCustomer = "TotalCustomer";          // S int
inline constexpr const char* TotalDrivingDis = "TotalDrivingDis";      // S float, kilometres
inline constexpr const char* TotalPlayTime = "TotalPlayTime";          // S int, seconds
inline constexpr const char* PlayerMusteriSayi = "PlayerMusteriSayi";  // P int, this play's deliveries
inline constexpr const char* FirstCustomer = "FirstCustomer";          // S flag
inline constexpr const char* ThirdCustomer = "ThirdCustomer";          // S flag
inline constexpr const char* TenCustomer = "TenCustomer";              // S flag
inline constexpr const char* FirstFuel = "FirstFuel";                  // S flag
inline constexpr const char* FirstCash = "FirstCash";                  // S flag
inline constexpr const char* GameCount = "GameCount";                  // P int, application runs

// --- Cars --------------------------------------------------------------------------------------
inline constexpr const char* SelectedCar = "SelectedCar";  // S int (the car driven); P int (never written)
inline std::string PurchasedCar(int n) { return "PurchasedCar" + std::to_string(n); }    // S flag, n 0-9
inline std::string Color_Car(int n) { return "Color_Car" + std::to_string(n); }          // S string
inline std::string VehicleBuyed(int n) { return "VehicleBuyed" + std::to_string(n); }    // P int
inline std::string VehicleDamage(int n) { return "VehicleDamage" + std::to_string(n); }  // P int

// --- Tuning of each car, n 0-7 (S float unless noted) ------------------------------------------
inline std::string Power(int n) { return "Power" + std::to_string(n); }
inline std::string SuspensionFront(int n) { return "SuspensionFront" + std::to_string(n); }
inline std::string SuspensionRear(int n) { return "SuspensionRear" + std::to_string(n); }
inline std::string CamberFront(int n) { return "CamberFront" + std::to_string(n); }
inline std::string CamberRear(int n) { return "CamberRear" + std::to_string(n); }
inline std::string BrakesFront(int n) { return "BrakesFront" + std::to_string(n); }
inline std::string BrakesRear(int n) { return "BrakesRear" + std::to_string(n); }
inline std::string HandbreakFront(int n) { return "HandbreakFront" + std::to_string(n); }
inline std::string HandbreakRear(int n) { return "HandbreakRear" + std::to_string(n); }
inline std::string WheelInt(int n) { return "WheelInt" + std::to_string(n); }  // S int, wheel 0-9
inline constexpr const char* CarPerCheck = "CarPerCheck";                      // P flag

// --- Upgrade purchases and tuning screens (P) --------------------------------------------------
// Engine stage m + 1 bought for car n: "Car" n "Button" m.
inline std::string CarButton(int n, int m) { return "Car" + std::to_string(n) + "Button" + std::to_string(m); }
inline constexpr const char* TiresPref = "TiresPref";      // P int
inline constexpr const char* ArrowCindir = "ArrowCindir";  // P flag

// --- Fuel --------------------------------------------------------------------------------------
inline constexpr const char* Benzin = "Benzin";      // S int, play starts left
inline constexpr const char* BenOne = "BenOne";      // S flag
inline constexpr const char* fuel_ = "fuel_";        // P float, fuel level
inline constexpr const char* isfirst0 = "isfirst0";  // P int, 10 = "fuel_" holds a level

// --- Career and challenge (P) ------------------------------------------------------------------
inline constexpr const char* Chapter = "Chapter";  // P int, kind of chapter being played
inline constexpr const char* RcTipeStandart = "RcTipeStandart";
inline constexpr const char* RcTipeTimeTrail = "RcTipeTimeTrail";
inline constexpr const char* RcTipeRedLight = "RcTipeRedLight";
inline constexpr const char* RcTipeCrash = "RcTipeCrash";
inline constexpr const char* RcTipeXp = "RcTipeXp";
inline constexpr const char* RcTipeCash = "RcTipeCash";
inline constexpr const char* RcTipeChallance = "RcTipeChallance";  // never written
inline constexpr const char* StandartCheckInt = "StandartCheckInt";
inline constexpr const char* RedLightCheckInt = "RedLightCheckInt";
inline constexpr const char* CrashCheckInt = "CrashCheckInt";
inline constexpr const char* XpCheckInt = "XpCheckInt";
inline constexpr const char* CashCheckInt = "CashCheckInt";
inline constexpr const char* TimeTrailCheckInt = "TimeTrailCheckInt";  // P float
inline constexpr const char* ChallanceCheckInt = "ChallanceCheckInt";  // never written
inline constexpr const char* ChChanc = "ChChanc";                      // career chapter marker
inline constexpr const char* ChChance = "ChChance";                    // challenge-level marker
inline constexpr const char* ChalSelect = "ChalSelect";                // P flag
inline constexpr const char* ChallnceFormat = "ChallnceFormat";        // P int 0-4
inline constexpr const char* WinScoreSave = "WinScoreSave";
inline constexpr const char* ChallAv = "ChallAv";
inline constexpr const char* ChallOpName = "ChallOpName";  // P string
inline constexpr const char* Gorev1 = "Gorev1";
inline constexpr const char* GorevBittdi1 = "GorevBittdi1";

// --- Rewards, offers and connectivity ----------------------------------------------------------
inline constexpr const char* dailyDate = "dailyDate";                  // S string "dd.MM.yyyy HH.mm.ss"
inline constexpr const char* dailyDateDayIndex = "dailyDateDayIndex";  // S int
inline std::string LastChestSave(const std::string& iD) { return "LastChestSave" + iD; }  // P string
inline constexpr const char* TimedChestStarter = "TimedChestStarter";
inline constexpr const char* NextEnable = "NextEnable";
inline constexpr const char* ClickOtherInt = "ClickOtherInt";
inline constexpr const char* FreeModSop = "FreeModSop";
inline constexpr const char* NewSocialFBPage = "NewSocialFBPage";
inline constexpr const char* NewSocialIntagr = "NewSocialIntagr";
inline constexpr const char* NewSocialFbGroup = "NewSocialFbGroup";
inline constexpr const char* NewSocialYoutube = "NewSocialYoutube";
inline constexpr const char* YoutubeNew = "YoutubeNew";
inline constexpr const char* OnVornex = "OnVornex";
inline std::string UserCash(int n) { return "UserCash" + std::to_string(n); }  // P int, n 1-5
inline constexpr const char* MainCash = "MainCash";                            // P float
inline constexpr const char* RewardedVideoPack = "RewardedVideoPack";
// Record-only marks of granted packs (P flag).
inline constexpr const char* FreeXPack = "FreeXPack";
inline constexpr const char* IntagramPack = "IntagramPack";
inline constexpr const char* youtubePack = "youtubePack";
inline constexpr const char* FreeModPack = "FreeModPack";
inline constexpr const char* RateTheGamePack = "RateTheGamePack";
inline constexpr const char* RewaredFreePack = "RewaredFreePack";
inline constexpr const char* FreeCar1Pack = "FreeCar1Pack";
inline constexpr const char* UnlimitedGamePack = "UnlimitedGamePack";
inline constexpr const char* FreeCar0Pack = "FreeCar0Pack";
inline constexpr const char* StarterPackPack = "StarterPackPack";
inline constexpr const char* FBGroupPack = "FBGroupPack";
inline constexpr const char* facebookPack = "facebookPack";
inline constexpr const char* CashPack1Pack = "CashPack1Pack";
inline constexpr const char* CashPack0Pack = "CashPack0Pack";
inline constexpr const char* CollectPack = "CollectPack";
inline constexpr const char* Ratebtn = "Ratebtn";                          // S flag
inline constexpr const char* BannerInt = "BannerInt";                      // P int, never written
inline constexpr const char* AdsCheck = "AdsCheck";                        // P int
inline constexpr const char* SendedDownloadEvent = "SendedDownloadEvent";  // S flag

// --- Play-scene position and first-time screens (P) --------------------------------------------
inline constexpr const char* SaveT = "SaveT";
inline constexpr const char* PlayerPositionX = "Player Position X";
inline constexpr const char* PlayerPositionY = "Player Position Y";
inline constexpr const char* PlayerPositionZ = "Player Position Z";
inline constexpr const char* PlayerRotationX = "Player Rotation X";
inline constexpr const char* PlayerRotationY = "Player Rotation Y";
inline constexpr const char* PlayerRotationZ = "Player Rotation Z";
inline constexpr const char* IlkGirisintro = "IlkGirisintro";
inline constexpr const char* NameEnterEditor = "NameEnterEditor";
inline constexpr const char* FirstEnter3 = "FirstEnter3";
inline constexpr const char* Pimrel = "Pimrel";
inline constexpr const char* Soklan = "Soklan";

}  // namespace foundation::keys
