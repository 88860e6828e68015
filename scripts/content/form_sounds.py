"""The forms' running sounds in "The City 1": one object a sound, each with its audio source and a
`FormSound` that listens to one form. The car group's and the bike's engines step up through four
notes with their speed, the helicopter's rotor and the plane's propeller through two, the wind
blows in flight whatever the form, and every form lands with a thud."""

ENGINE = ["engine_idle", "engine_low", "engine_mid", "engine_high"]
# name, form, clips from slow to fast, metres a second of the fastest, only in flight, volume
SOUNDS = [
    ("CarEngineSound", "car", ENGINE, 28, False, 0.35),
    ("BikeEngineSound", "bike", ENGINE, 34, False, 0.35),
    ("RotorSound", "helicopter", ["rotor", "rotor_fast"], 50, False, 0.45),
    ("PropellerSound", "plane", ["propeller", "propeller_fast"], 70, False, 0.35),
] + [("WindSound_" + form, form, ["wind", "wind_strong"], 60, True, 0.4)
     for form in ("robot", "car", "bike", "helicopter", "plane")]


def form_sounds():
    return [{"name": name, "components": [
        {"type": "AudioSource", "fields": {"loop": True, "volume": volume}},
        {"type": "FormSound", "fields": {"form": form, "levels": levels, "topSpeed": top, "onlyInFlight": flight,
                                         "landing": "landing" if flight else "", "volume": volume}}]}
            for name, form, levels, top, flight, volume in SOUNDS]
