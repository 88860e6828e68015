"""The forms' running sounds in "The City 1": one object a sound, each with its audio source and a
`FormSound` that listens to one form. The car group's and the bike's engines loop one note whose
pitch rises smoothly with their speed, the helicopter's rotor and the plane's propeller step up
through two clips, the wind blows in flight whatever the form, and every form lands with a thud."""

# The engine's 45 Hz idle rises to 125 Hz at the form's top speed, the bike's a little higher.
# name, form, clips from slow to fast, metres a second of the fastest, pitch there, only in flight, volume
SOUNDS = [
    ("CarEngineSound", "car", ["engine"], 28, 2.8, False, 0.35),
    ("BikeEngineSound", "bike", ["engine"], 32, 3.2, False, 0.35),
    ("RotorSound", "helicopter", ["rotor", "rotor_fast"], 50, 1, False, 0.45),
    ("PropellerSound", "plane", ["propeller", "propeller_fast"], 70, 1, False, 0.35),
] + [("WindSound_" + form, form, ["wind", "wind_strong"], 60, 1, True, 0.4)
     for form in ("robot", "car", "bike", "helicopter", "plane")]


def form_sounds():
    out = []
    for name, form, levels, top, pitch, flight, volume in SOUNDS:
        fields = {"form": form, "levels": levels, "topSpeed": top, "onlyInFlight": flight,
                  "landing": "landing" if flight else "", "volume": volume}
        if pitch != 1:
            fields["topPitch"] = pitch
        out.append({"name": name, "components": [{"type": "AudioSource", "fields": {"loop": True, "volume": volume}},
                                                 {"type": "FormSound", "fields": fields}]})
    return out
